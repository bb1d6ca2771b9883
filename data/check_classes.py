#!/usr/bin/env python3
"""Checks the word class of each entry in words.tsv against two dictionaries.

The generator holds each meaning to the rule of its class, but it can only read the meaning's
ending: a noun whose meaning happens to end like a verb (candle=ろうそく, honey=はちみつ) passes as a
verb, and a noun rule checks nothing, so an adverb or adjective marked noun (even, clear) escapes
its own rule. Two dictionaries know the classes the ending cannot show:

- the English side, WordNet 3.0's SemCor counts (Debian's wordnet-base, which the ranking
  already reads): an entry whose English word SemCor tags at least MIN_TAGS times, never in the
  class given, has the wrong class;
- the Japanese side, EDICT (Debian's edict): a verb whose meaning EDICT lists as a word, but
  never as a verb nor as an i-adjective (want=欲しい, the predicate form of rule 3), has the wrong
  class; so has a noun whose meaning EDICT lists only as an adverb, a particle, a conjunction
  or an adjective.

    check_classes.py    exit 1 naming each entry whose class a dictionary contradicts;
                        77 (skipped) after the WordNet check when EDICT is not installed
"""

import os
import re
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "words.tsv")
WORDNET = os.environ.get("WORDNET_DIR", "/usr/share/wordnet")
EDICT = os.environ.get("EDICT_FILE", "/usr/share/edict/edict")
SKIPPED = 77

# Below this many tags SemCor's 258,691 are too few to say a class is never used:
# "drill" is tagged 27 times, all as a verb, yet the noun is common.
MIN_TAGS = 30
# The classes that WordNet and EDICT describe; species are nouns.
ENGLISH_CLASS = {"noun": "noun", "verb": "verb", "adj": "adj", "adv": "adv", "species": "noun"}
# SemCor's synset types: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
SYNSET_TYPE = {"1": "noun", "2": "verb", "3": "adj", "4": "adv", "5": "adj"}

# EDICT's part-of-speech tags: those of verbs and adjectives by their beginning (v5r, adj-na), those
# of nouns and of the other classes whole ("vs" is a noun that takes する; vs-i is a verb).
VERB_TAGS = ("v1", "v2", "v4", "v5", "vk", "vs-", "vz", "vn", "vr", "aux-v")
ADJECTIVE_TAGS = ("adj-", "aux-adj")
PREDICATE_TAGS = ("adj-i", "aux-adj")  # want=欲しい; not adj-f, a noun or verb before a noun
NOUN_TAGS = {"n", "n-adv", "n-t", "n-pref", "n-suf", "pn", "num", "ctr", "vs"}
OTHER_TAGS = {"adv", "adv-to", "prt", "conj", "int"}


def read_list():
    with open(WORDS, encoding="utf-8") as f:
        return [(n, *line.rstrip("\n").split("\t")[:4]) for n, line in enumerate(f, 1)]


def semcor_tags():
    tags = defaultdict(Counter)
    with open(os.path.join(WORDNET, "cntlist.rev"), encoding="latin-1") as f:
        for line in f:
            key, _, count = line.split()
            lemma, sense = key.split("%", 1)
            tags[lemma.replace("_", " ")][SYNSET_TYPE[sense[0]]] += int(count)
    return tags


def edict_tags():
    """Each headword and reading with the part-of-speech tags of all its entries."""
    tags = defaultdict(set)
    line_form = re.compile(r"^(\S+)(?: \[(\S+)\])? /(.*)/$")
    with open(EDICT, encoding="euc-jp", errors="replace") as f:
        for line in f:
            found = line_form.match(line.rstrip("\n"))
            if not found:
                continue
            head, reading, senses = found.groups()
            pos = {t for group in re.findall(r"\(([^()]*)\)", senses) for t in group.split(",")}
            for form in (head, reading):
                if form:
                    tags[form] |= pos
    return tags


def begins_any(tags, beginnings):
    return any(t.startswith(beginnings) for t in tags)


def english_faults(entries, tags):
    for number, word, meaning, word_class, _ in entries:
        if word_class not in ENGLISH_CLASS:
            continue
        counts = tags.get(word.lower(), Counter())
        if sum(counts.values()) >= MIN_TAGS and counts[ENGLISH_CLASS[word_class]] == 0:
            used = ", ".join(f"{c} {n}" for c, n in counts.most_common())
            yield (f"{WORDS}:{number}: {word} is marked {word_class}, but SemCor never tags it "
                   f"so ({used})")


def japanese_faults(entries, tags):
    for number, word, meaning, word_class, _ in entries:
        pos = tags.get(meaning)
        if not pos:
            continue
        shown = ", ".join(sorted(t for t in pos if t in NOUN_TAGS | OTHER_TAGS or
                                 begins_any([t], VERB_TAGS + ADJECTIVE_TAGS)))
        if word_class == "verb" and not begins_any(pos, VERB_TAGS + PREDICATE_TAGS):
            yield f"{WORDS}:{number}: {word} is marked verb, but EDICT has {meaning} only as {shown}"
        if word_class == "noun" and not pos & NOUN_TAGS and (
                pos & OTHER_TAGS or begins_any(pos, ADJECTIVE_TAGS)):
            yield f"{WORDS}:{number}: {word} is marked noun, but EDICT has {meaning} only as {shown}"


def main():
    entries = read_list()
    faults = list(english_faults(entries, semcor_tags()))
    if not os.path.exists(EDICT):
        for fault in faults:
            print(fault)
        print(f"{EDICT} is missing (apt-get install edict): the meanings' classes were not "
              f"checked")
        return 1 if faults else SKIPPED
    faults += japanese_faults(entries, edict_tags())
    print("\n".join(faults) if faults else f"{len(entries)} entries: every class agrees")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
