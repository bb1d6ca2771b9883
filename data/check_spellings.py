#!/usr/bin/env python3
"""Holds the katakana of words.tsv to the spellings a learner types, by EDICT.

The learner types a meaning exactly, so a spelling has to be the one a school dictionary gives
first. Two rules need a dictionary to tell:

- a loanword ends in the long vowel mark where the word commonly has it in writing
  (コンピューター, ソファー, not コンピュータ, ソファ): a meaning whose katakana stops short of a
  ー that EDICT writes, for the same English word, in a form it marks as common is refused.
  Where only the short form is common (ドア, データ), it stays;
- an animal or a plant with a Japanese name is written as Japanese writes it, in kanji or
  hiragana (犬, うさぎ, 蚊), never in the katakana of a science textbook (イヌ, ウサギ, カ): a
  meaning of the class species in katakana is refused when EDICT has a word of that reading,
  written otherwise, for the same English word. A loanword (ライオン) has none; one that has
  (レモン, 檸檬) EDICT marks as common in katakana, or as taken from another language (サボテン,
  from Portuguese).

    check_spellings.py    exit 1 naming each entry; 77 (skipped) when EDICT is not installed
"""

import os
import re
import sys
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
WORDS = os.path.join(HERE, "words.tsv")
EDICT = os.environ.get("EDICT_FILE", "/usr/share/edict/edict")
SKIPPED = 77

KATAKANA_RUN = re.compile(r"[ァ-ヶー]+$")
# EDICT's mark of a word's source language: (por:), (ger:), (fre:) ...
LOANWORD = re.compile(r"\([a-z]{3}:")


def hiragana(katakana):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in katakana)


def read_edict():
    """The senses of each headword marked common, and for each reading the senses of the words
    read so, which are written in kanji or hiragana."""
    common = defaultdict(str)
    native = defaultdict(str)
    line_form = re.compile(r"^(\S+)(?: \[(\S+)\])? /(.*)/$")
    with open(EDICT, encoding="euc-jp", errors="replace") as f:
        for line in f:
            found = line_form.match(line.rstrip("\n"))
            if not found:
                continue
            head, reading, senses = found.groups()
            if "/(P)" in "/" + senses:
                common[head] += "/" + senses
            if reading:
                native[reading] += "/" + senses
    return common, native


def names(senses, word):
    glosses = (re.sub(r"\([^()]*\)", "", g).strip().lower() for g in senses.split("/"))
    return word.lower() in glosses


def faults(entries, common, native):
    for number, word, meaning, word_class in entries:
        run = KATAKANA_RUN.search(meaning)
        if run and not meaning.endswith("ー") and names(common.get(meaning + "ー", ""), word):
            yield (f"{WORDS}:{number}: {word}={meaning}: the word is written with ー at its end "
                   f"({meaning}ー)")
        if word_class == "species" and run and run.group() == meaning:
            senses = native.get(hiragana(meaning), "")
            if (names(senses, word) and not LOANWORD.search(senses) and
                    not names(common.get(meaning, ""), word)):
                yield (f"{WORDS}:{number}: {word}={meaning}: a Japanese name, written in kanji or "
                       f"hiragana as a school dictionary gives it first")


def main():
    if not os.path.exists(EDICT):
        print(f"{EDICT} is missing (apt-get install edict): the spellings were not checked")
        return SKIPPED
    with open(WORDS, encoding="utf-8") as f:
        entries = [(n, *line.rstrip("\n").split("\t")[:3]) for n, line in enumerate(f, 1)]
    found = list(faults(entries, *read_edict()))
    print("\n".join(found) if found else f"{len(entries)} entries: every spelling is a learner's")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
