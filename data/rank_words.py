#!/usr/bin/env python3
"""Orders words.tsv by how often English speakers use each word, and reports its coverage.

The ranking is SUBTLEX-US (frequency/subtlex-us.tsv): word forms counted in the subtitles of
American films and series, the English a learner hears. Forms are gathered into lemmas with
WordNet's morphology (Debian's wordnet-base), so that "went" and "goes" count for "go".

    rank_words.py --check   exit 1 unless words.tsv is in order and covers enough (the tests)
    rank_words.py --write   put words.tsv in order
    rank_words.py --missing list the frequent lemmas that have no entry, most frequent first
"""

import argparse
import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "words.tsv")
COUNTS = os.path.join(HERE, "frequency", "subtlex-us.tsv")
DROPPED = os.path.join(HERE, "frequency", "dropped.tsv")
FUNCTION_WORDS = os.path.join(HERE, "frequency", "first-year-function-words.txt")
WORDNET = os.environ.get("WORDNET_DIR", "/usr/share/wordnet")

LEVELS = ("junior", "senior")
TOP = 2000  # the frequent lemmas the list must cover
REQUIRED_COVERAGE = 92.0  # percent of TOP

# WordNet's detachment rules (the morphy algorithm of its library), per part of speech.
SUFFIXES = {
    "noun": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
             ("men", "man"), ("ies", "y")],
    "verb": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
             ("ing", "e"), ("ing", "")],
    "adj": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "adv": [],
}

# A form that is also a lemma of its own keeps its count when it is used far more than the lemma
# it would inflect ("boss" is not the plural of "bo", "tired" seldom a form of "tire"), and counts
# for both when it is an irregular form that SemCor tags often as a word of its own ("left",
# "thought", "better").
OWN_FORM_RATIO = 3
OWN_LEMMA_MIN_TAGS = 40


def load_wordnet():
    lemmas = {}
    for pos in SUFFIXES:
        names = set()
        with open(os.path.join(WORDNET, "index." + pos), encoding="latin-1") as f:
            for line in f:
                if not line.startswith(" "):
                    names.add(line.split(" ", 1)[0].replace("_", " "))
        lemmas[pos] = names
    exceptions = defaultdict(set)
    for pos in SUFFIXES:
        with open(os.path.join(WORDNET, pos + ".exc"), encoding="latin-1") as f:
            for line in f:
                form, *bases = line.split()
                exceptions[form].update(b.replace("_", " ") for b in bases)
    tags = defaultdict(int)
    with open(os.path.join(WORDNET, "cntlist.rev"), encoding="latin-1") as f:
        for line in f:
            key, _, count = line.split()
            tags[key.split("%", 1)[0].replace("_", " ")] += int(count)
    return lemmas, exceptions, tags


def bases_of(form, lemmas, exceptions):
    """The lemmas that `form` inflects, other than itself."""
    found = set(exceptions.get(form, ()))
    if len(form) > 3:  # his, has, was, its: function words, not plurals of hi or ha
        for pos, rules in SUFFIXES.items():
            for suffix, ending in rules:
                if form.endswith(suffix):
                    base = form[: len(form) - len(suffix)] + ending
                    if base in lemmas[pos]:
                        found.add(base)
    found.discard(form)
    return found


def form_counts():
    """Each word form with its count, letter case folded."""
    counts = {}
    with open(COUNTS, encoding="utf-8") as f:
        for line in f:
            word, count = line.rstrip("\n").split("\t")
            counts[word.lower()] = counts.get(word.lower(), 0) + int(count)
    return counts


def lemma_counts(counts):
    """Each lemma with the summed counts of its forms."""
    lemmas, exceptions, tags = load_wordnet()
    known = set().union(*lemmas.values())
    totals = defaultdict(int)
    for form, count in counts.items():
        bases = bases_of(form, lemmas, exceptions)
        if not bases:
            totals[form] += count
            continue
        # The base the form most often stands for is the one used most as a form itself.
        base = max(sorted(bases), key=lambda b: counts.get(b, 0))
        if form in known and count >= OWN_FORM_RATIO * counts.get(base, 0):
            totals[form] += count
            continue
        totals[base] += count
        if form in exceptions and tags.get(form, 0) >= OWN_LEMMA_MIN_TAGS:
            totals[form] += count
    return totals


def read_list():
    entries = []
    with open(WORDS, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 4:
                sys.exit(f"{WORDS}:{number}: expected four fields")
            entries.append(fields)
    return entries


def entry_count(word, totals, forms):
    """How often an entry is used: its lemma's count, or for a phrase its rarest word's.

    An entry that is itself an inflected form ("glasses", "interested", "thanks") counts as
    often as that form is used, since its own lemma took the count.
    """
    key = word.lower()
    if key in totals or key in forms:
        return max(totals.get(key, 0), forms.get(key, 0))
    words = key.replace("-", " ").replace("'", " ").split()
    return min((max(totals.get(p, 0), forms.get(p, 0)) for p in words), default=0)


def ordered(entries, totals, forms):
    def key(entry):
        count = entry_count(entry[0], totals, forms)
        return (LEVELS.index(entry[3]), -count, entry[0].lower(), entry[0])

    return sorted(entries, key=key)


def read_dropped():
    dropped = {}
    with open(DROPPED, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                lemma, category = line.rstrip("\n").split("\t")
                dropped[lemma] = category
    return dropped


def frequent_lemmas(totals, dropped):
    ranked = sorted(totals, key=lambda w: (-totals[w], w))
    return [w for w in ranked if w not in dropped and w.isalpha()][:TOP]


def report(entries, totals, forms):
    dropped = read_dropped()
    words = {e[0].lower() for e in entries}
    top = frequent_lemmas(totals, dropped)
    missing = [w for w in top if w not in words]
    coverage = 100.0 * (len(top) - len(missing)) / len(top)
    with open(FUNCTION_WORDS, encoding="utf-8") as f:
        function_words = [w for line in f for w in line.split("#", 1)[0].split()]
    absent = [w for w in function_words if w.lower() not in words]
    levels = {v: sum(1 for e in entries if e[3] == v) for v in LEVELS}
    unranked = [e[0] for e in entries if entry_count(e[0], totals, forms) == 0]
    print(f"entries: {len(entries)} ({levels['junior']} junior, {levels['senior']} senior)")
    print(f"dropped from the ranking: {len(dropped)} (names, abbreviations, fragments, fillers)")
    print(f"coverage of the {TOP} most frequent lemmas: {len(top) - len(missing)} "
          f"({coverage:.1f} %)")
    for n in (500, 1000):
        head = top[:n]
        covered = sum(1 for w in head if w in words)
        print(f"  of the first {n}: {covered} ({100.0 * covered / n:.1f} %)")
    print(f"first-year function words present: {len(function_words) - len(absent)} of "
          f"{len(function_words)}")
    print(f"entries the ranking does not hold: {len(unranked)}")
    return coverage, missing, absent


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--missing", action="store_true")
    args = parser.parse_args()

    forms = form_counts()
    totals = lemma_counts(forms)
    entries = read_list()
    if args.missing:
        dropped = read_dropped()
        words = {e[0].lower() for e in entries}
        for rank, w in enumerate(frequent_lemmas(totals, dropped), 1):
            if w not in words:
                print(f"{rank}\t{w}\t{totals[w]}")
        return 0
    if args.write:
        with open(WORDS, "w", encoding="utf-8", newline="\n") as f:
            for e in ordered(entries, totals, forms):
                f.write("\t".join(e) + "\n")
        entries = read_list()

    failed = False
    want = ordered(entries, totals, forms)
    for number, (have, should) in enumerate(zip(entries, want), 1):
        if have != should:
            print(f"{WORDS}:{number}: out of order: {have[0]} where {should[0]} belongs "
                  f"(run rank_words.py --write)")
            failed = True
            break
    coverage, missing, absent = report(entries, totals, forms)
    if coverage < REQUIRED_COVERAGE:
        print(f"coverage below {REQUIRED_COVERAGE} %; missing: {' '.join(missing)}")
        failed = True
    if absent:
        print(f"first-year function words without an entry: {' '.join(absent)}")
        failed = True
    return 1 if failed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
