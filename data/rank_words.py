#!/usr/bin/env python3
"""Orders words.tsv by how often English is used, and reports its coverage of the frequent words.

Two rankings: SUBTLEX-US (frequency/subtlex-us.tsv), word forms counted in the subtitles of
American films and series, the English a learner hears; and SemCor (frequency/semcor.tsv), the
WordNet senses tagged in written American English of the Brown corpus, the English a learner
reads. Forms are gathered into lemmas with WordNet's morphology (Debian's wordnet-base), so
that "went" and "goes" count for "go". The junior block follows the spoken
ranking, the English of the first years; the senior block a blend of the two, so that the
written vocabulary of textbooks and entrance exams gets its due.

    rank_words.py --check             exit 1 unless words.tsv is in order and covers enough
    rank_words.py --write             put words.tsv in order
    rank_words.py --missing [written] list the frequent lemmas of the spoken (or the written)
                                      ranking that have no entry, most frequent first
"""

import argparse
import math
import os
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "words.tsv")
COUNTS = os.path.join(HERE, "frequency", "subtlex-us.tsv")
WRITTEN_COUNTS = os.path.join(HERE, "frequency", "semcor.tsv")
DROPPED = os.path.join(HERE, "frequency", "dropped.tsv")
FUNCTION_WORDS = os.path.join(HERE, "frequency", "first-year-function-words.txt")
WORDNET = os.environ.get("WORDNET_DIR", "/usr/share/wordnet")

LEVELS = ("junior", "senior")
TOP = 2000  # the frequent lemmas the list must cover, of each ranking
REQUIRED_COVERAGE = {"spoken": 92.0, "written": 92.0}  # percent of TOP
REPORTED = (2000, 5000)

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


def form_counts(path):
    """Each word form with its count, letter case folded."""
    counts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            word, count = line.rstrip("\n").split("\t")
            counts[word.lower()] = counts.get(word.lower(), 0) + int(count)
    return counts


def lemma_counts(counts, wordnet):
    """Each lemma with the summed counts of its forms."""
    lemmas, exceptions, tags = wordnet.lemmas, wordnet.exceptions, wordnet.tags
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
            if len(fields) not in (4, 5):
                sys.exit(f"{WORDS}:{number}: expected four fields, and a phrase's mark")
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


class Rankings:
    """The spoken and the written counts of every lemma, and the blend of the two."""

    def __init__(self):
        self.lemmas, self.exceptions, self.tags = load_wordnet()
        self.spoken_forms = form_counts(COUNTS)
        self.spoken = lemma_counts(self.spoken_forms, self)
        self.written_forms = form_counts(WRITTEN_COUNTS)
        self.written = lemma_counts(self.written_forms, self)
        self.spoken_total = sum(self.spoken_forms.values())
        self.written_total = sum(self.written_forms.values())
        self.known = set().union(*self.lemmas.values())

    def blend(self, word):
        """The mean of the logarithms of the two relative frequencies, each counted one more
        so that a word one corpus misses still ranks. A word WordNet does not describe is no
        noun, verb, adjective or adverb, which SemCor alone tags, so it ranks by the spoken
        count alone ("whereas", "via")."""
        spoken = math.log((entry_count(word, self.spoken, self.spoken_forms) + 1) /
                          self.spoken_total)
        if not any(p in self.known for p in (word.lower(), *word.lower().split())):
            return spoken
        written = math.log((entry_count(word, self.written, self.written_forms) + 1) /
                           self.written_total)
        return (spoken + written) / 2

    def key(self, entry):
        word, level = entry[0], entry[3]
        if level == "junior":
            score = math.log(entry_count(word, self.spoken, self.spoken_forms) + 1)
        else:
            score = self.blend(word)
        return (LEVELS.index(level), -score, word.lower(), word)


def ordered(entries, rankings):
    return sorted(entries, key=rankings.key)


def read_dropped():
    dropped = {}
    with open(DROPPED, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                lemma, category = line.rstrip("\n").split("\t")
                dropped[lemma] = category
    return dropped


def names():
    """The lemmas that WordNet writes only with a capital: names of people, places, peoples and
    languages ("Virginia", "Aristotle", "Greek"), which SemCor counts like any other word."""
    capital, lower = set(), set()
    for pos in SUFFIXES:
        with open(os.path.join(WORDNET, "data." + pos), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                fields = line.split(" ")
                for i in range(int(fields[3], 16)):
                    word = fields[4 + 2 * i].split("(", 1)[0].replace("_", " ")
                    (lower if word.islower() else capital).add(word.lower())
    return capital - lower


def frequent_lemmas(totals, left_out, top):
    ranked = sorted(totals, key=lambda w: (-totals[w], w))
    return [w for w in ranked if w not in left_out and w.isalpha()][:top]


def coverage_of(ranking, words, top):
    covered = sum(1 for w in ranking[:top] if w in words)
    return covered, 100.0 * covered / top


def report(entries, rankings):
    dropped = read_dropped()
    left_out_names = (names() & rankings.written.keys()) - dropped.keys()
    words = {e[0].lower() for e in entries}
    ranked = {
        "spoken": frequent_lemmas(rankings.spoken, dropped, max(REPORTED)),
        "written": frequent_lemmas(rankings.written, dropped.keys() | left_out_names,
                                   max(REPORTED)),
    }
    with open(FUNCTION_WORDS, encoding="utf-8") as f:
        function_words = [w for line in f for w in line.split("#", 1)[0].split()]
    absent = [w for w in function_words if w.lower() not in words]
    levels = {v: sum(1 for e in entries if e[3] == v) for v in LEVELS}
    print(f"entries: {len(entries)} ({levels['junior']} junior, {levels['senior']} senior)")
    print(f"left out of both rankings: {len(dropped)} (names, abbreviations, fragments, fillers); "
          f"of the written one also the {len(left_out_names)} names that WordNet capitalizes")
    shortfalls = {}
    for name, ranking in ranked.items():
        for top in REPORTED:
            covered, percent = coverage_of(ranking, words, top)
            print(f"{name}: coverage of the {top} most frequent lemmas: {covered} ({percent:.1f} %)")
        covered, percent = coverage_of(ranking, words, TOP)
        if percent < REQUIRED_COVERAGE[name]:
            shortfalls[name] = [w for w in ranking[:TOP] if w not in words]
    print(f"first-year function words present: {len(function_words) - len(absent)} of "
          f"{len(function_words)}")
    unranked = [e[0] for e in entries
                if entry_count(e[0], rankings.spoken, rankings.spoken_forms) == 0]
    print(f"entries the spoken ranking does not hold: {len(unranked)}")
    return shortfalls, absent, ranked


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", action="store_true")
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--missing", choices=("spoken", "written"), nargs="?", const="spoken")
    args = parser.parse_args()

    rankings = Rankings()
    entries = read_list()
    if args.missing:
        words = {e[0].lower() for e in entries}
        counts = rankings.spoken if args.missing == "spoken" else rankings.written
        left_out = read_dropped().keys()
        if args.missing == "written":
            left_out |= names()
        for rank, w in enumerate(frequent_lemmas(counts, left_out, max(REPORTED)), 1):
            if w not in words:
                print(f"{rank}\t{w}\t{counts[w]}")
        return 0
    if args.write:
        with open(WORDS, "w", encoding="utf-8", newline="\n") as f:
            for e in ordered(entries, rankings):
                f.write("\t".join(e) + "\n")
        entries = read_list()

    failed = False
    want = ordered(entries, rankings)
    for number, (have, should) in enumerate(zip(entries, want), 1):
        if have != should:
            print(f"{WORDS}:{number}: out of order: {have[0]} where {should[0]} belongs "
                  f"(run rank_words.py --write)")
            failed = True
            break
    shortfalls, absent, _ = report(entries, rankings)
    for name, missing in shortfalls.items():
        print(f"{name} coverage below {REQUIRED_COVERAGE[name]} %; missing: {' '.join(missing)}")
        failed = True
    if absent:
        print(f"first-year function words without an entry: {' '.join(absent)}")
        failed = True
    return 1 if failed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
