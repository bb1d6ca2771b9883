#!/usr/bin/env python3
"""Finds the entries of words.tsv that a learner cannot tell apart in 和→英.

The typed 和→英 course shows a meaning and asks for the one English word registered with it. No two
entries share a meaning (the generator refuses that), but two meanings can still be synonyms:
when EDICT glosses the meaning of each entry with the English word of the other (主に "mainly;
primarily" for mainly, 主として "mainly; chiefly; primarily" for primarily), a learner shown
either meaning has two right answers and no way to know which one is asked for. Such a pair is
refused whatever the two words' classes: noun against verb (collision=衝突, crash=衝突する)
leaves the learner as unsure, since the English word of either can be both. The pair is mended
by a meaning that tells the two apart (the sense that differs), or by leaving one word out.

A meaning is looked up as EDICT writes it, and else as the word before its grammatical ending,
taking only the senses of that form: 重要な the adjectival noun 重要 (adj-na), 木製の an adj-no,
勉強する a suru verb (vs), 静かに and 以前に an adverb, ゆっくりと an adv-to. So 正直な (honest) and
正直に (honestly) name only their own words. Of each part of speech, only the first three
translations of its first sense count, what a learner shown the meaning would answer; of a
spelling that EDICT marks as common in one entry, only the common entries; and no sense marked
archaic, rare, slang and the like.

    check_pairs.py    exit 1 naming each pair; 77 (skipped) when EDICT is not installed
"""

import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "words.tsv")
EDICT = os.environ.get("EDICT_FILE", "/usr/share/edict/edict")
SKIPPED = 77

# The endings a meaning may add to an EDICT headword, each with the parts of speech whose senses
# it takes.
ENDINGS = (("な", ("adj-na",)), ("だ", ("adj-na",)), ("の", ("adj-no",)), ("する", ("vs",)),
           ("に", ("adv", "n-adv")), ("と", ("adv-to",)))
MARGINAL = {"arch", "obs", "obsc", "rare", "derog", "vulg", "X", "sl", "m-sl", "net-sl", "dated"}
# A group of tags in parentheses before a gloss: a sense's number, its parts of speech (adj-na,n),
# or marks such as (arch) or (uk).
TAG = re.compile(r"^\(([^()]*)\)\s*")
PART_OF_SPEECH = re.compile(r"^(n|n-\w+|adj-\w+|adv|adv-to|v[0-9a-z-]*|exp|int|conj|prt|pn|num|"
                            r"ctr|aux|aux-\w+|pref|suf|cop\S*|unc)$")
NOT_PART_OF_SPEECH = {"vt", "vi"}
# EDICT gives a word's main sense first and its translations before their shades (動く: (1) to
# move; to stir; to shift; to shake; to swing; (2) to operate; to run; to go): the first three of
# the first sense are what a learner shown the meaning would answer.
GLOSSES_A_SENSE = 3
LEADING = ("to be ", "to ", "a ", "an ", "the ")


def gloss_words(gloss):
    """The English words a gloss gives: the gloss, and each of its comma- or semicolon-separated
    parts, without notes in parentheses, lower case, without a leading "to" or article."""
    text = re.sub(r"\([^()]*\)", "", gloss).strip().lower()
    for part in [text] + re.split(r"[,;]", text):
        part = part.strip()
        for leading in LEADING:
            if part.startswith(leading):
                part = part[len(leading):]
                break
        if part:
            yield part


def senses_of(text):
    """An entry's first sense as (parts of speech, English words): its first GLOSSES_A_SENSE
    glosses, unless it is marginal; for a word of several parts of speech, the first sense of
    each. A part of speech holds for the senses after it until another is given."""
    pos, marginal, glosses, taken = frozenset(), False, 0, set()
    for gloss in text.split("/"):
        if gloss.startswith("EntL") or gloss == "(P)":
            continue
        while found := TAG.match(gloss):
            tags = {t.strip() for t in found.group(1).split(",")}
            gloss = gloss[found.end():]
            named = {t for t in tags if PART_OF_SPEECH.match(t) and t not in NOT_PART_OF_SPEECH}
            if named:
                pos = frozenset(named)
            if named or any(t.isdigit() for t in tags):
                marginal, glosses = False, 0
            if tags & MARGINAL:
                marginal = True
        glosses += 1
        if glosses == 1:
            first = pos not in taken
            taken.add(pos)
        if first and not marginal and glosses <= GLOSSES_A_SENSE:
            yield pos, set(gloss_words(gloss))


def read_edict():
    """Each headword and reading with the senses of its entries: of those EDICT marks as common
    where it marks any, since a rare word of the same spelling (見える read まみえる, to have an
    audience) is not what a learner reads."""
    senses = defaultdict(list)
    common = defaultdict(list)
    line_form = re.compile(r"^(\S+)(?: \[(\S+)\])? /(.*)/$")
    with open(EDICT, encoding="euc-jp", errors="replace") as f:
        for line in f:
            found = line_form.match(line.rstrip("\n"))
            if not found:
                continue
            head, reading, text = found.groups()
            entry = list(senses_of(text))
            for form in (head, reading):
                if form:
                    senses[form].extend(entry)
                    if "/(P)/" in "/" + text + "/":
                        common[form].extend(entry)
    return {form: common.get(form) or entry for form, entry in senses.items()}


def named_words(meaning, senses):
    """The English words EDICT gives for a meaning: as it is written, or else as the headword before
    its ending, in the senses of the part of speech that the ending makes."""
    if meaning in senses:
        return set().union(*(words for _, words in senses[meaning]))
    found = set()
    for ending, parts in ENDINGS:
        stem = meaning[: -len(ending)]
        if meaning.endswith(ending) and stem in senses:
            for pos, words in senses[stem]:
                if pos & set(parts):
                    found |= words
    return found


def read_list():
    with open(WORDS, encoding="utf-8") as f:
        return [(n, *line.rstrip("\n").split("\t")[:2]) for n, line in enumerate(f, 1)]


def confusable_pairs(entries, senses):
    """The pairs of entries each of whose meanings EDICT glosses with the other's English word."""
    lines_of_word = defaultdict(list)
    for number, word, _ in entries:
        lines_of_word[word.lower()].append(number)
    names = {}
    for number, word, meaning in entries:
        names[number] = {other for w in named_words(meaning, senses)
                         for other in lines_of_word.get(w, ()) if other != number}
    by_line = {e[0]: e for e in entries}
    for number in sorted(names):
        for other in sorted(names[number]):
            if other > number and number in names[other]:
                yield by_line[number], by_line[other]


def main():
    if not os.path.exists(EDICT):
        print(f"{EDICT} is missing (apt-get install edict): the meanings were not compared")
        return SKIPPED
    entries = read_list()
    pairs = list(confusable_pairs(entries, read_edict()))
    for (n1, w1, m1), (n2, w2, m2) in pairs:
        print(f"{WORDS}:{n2}: {w2}={m2} and {w1}={m1} (line {n1}) are each other's gloss in "
              f"EDICT; a learner shown either meaning cannot tell which word is asked for")
    if pairs:
        print(f"{len(pairs)} pairs to tell apart")
        return 1
    print(f"{len(entries)} entries: no two meanings are each other's gloss")
    return 0


if __name__ == "__main__":
    sys.exit(main())
