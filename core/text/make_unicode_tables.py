#!/usr/bin/env python3
"""Writes UnicodeTables.cpp, what the program needs of the Unicode character database to tell
names apart as a file system may not: each character's canonical decomposition and combining
class, its simple case folding, and the format characters. Taken from Python's own copy of the
database (unicodedata). The tables are checked in; run this from the repository root only to move
to another version of Unicode:
    core/text/make_unicode_tables.py
"""

import subprocess
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "core/text/UnicodeTables.cpp"

# Hangul syllables decompose by arithmetic (UnicodeTables.h), not by the table.
HANGUL = range(0xAC00, 0xAC00 + 11172)
PER_LINE = 8


def characters():
    for code in range(sys.maxunicode + 1):
        if 0xD800 <= code <= 0xDFFF:
            continue
        yield code, chr(code)


def ranges(codes):
    """Runs of consecutive codes as (first, last)."""
    runs = []
    for code in codes:
        if runs and runs[-1][1] == code - 1:
            runs[-1][1] = code
        else:
            runs.append([code, code])
    return runs


def simple_fold(character):
    """The case folding of one character to one character: the full folding where it is one
    character long, else the lower case where that is, else the character itself."""
    for folded in (character.casefold(), character.lower()):
        if len(folded) == 1:
            return folded
    return character


def rows(items):
    lines = []
    for i in range(0, len(items), PER_LINE):
        lines.append("    " + " ".join(items[i : i + PER_LINE]))
    return "\n".join(lines)


def main():
    decompositions = []  # (code, offset, length) into `parts`
    parts = []
    classes = []  # (first, last, class)
    folds = []  # (code, folded)
    formats = []
    for code, character in characters():
        if code not in HANGUL:
            decomposed = unicodedata.normalize("NFD", character)
            if decomposed != character:
                decompositions.append((code, len(parts), len(decomposed)))
                parts.extend(ord(c) for c in decomposed)
        combining = unicodedata.combining(character)
        if combining:
            if classes and classes[-1][1] == code - 1 and classes[-1][2] == combining:
                classes[-1][1] = code
            else:
                classes.append([code, code, combining])
        folded = simple_fold(character)
        if folded != character:
            folds.append((code, ord(folded)))
        if unicodedata.category(character) == "Cf":
            formats.append(code)

    hex_code = lambda code: f"0x{code:04X}"
    text = f"""// Made by core/text/make_unicode_tables.py from Unicode {unicodedata.unidata_version}.

#include "core/text/UnicodeTables.h"

#include <iterator>

namespace core {{

const char32_t kDecompositionParts[] = {{
{rows([hex_code(c) + "," for c in parts])}
}};

const Decomposition kDecompositions[] = {{
{rows([f"{{{hex_code(c)}, {o}, {n}}}," for c, o, n in decompositions])}
}};
const std::size_t kDecompositionCount = std::size(kDecompositions);

const CombiningClass kCombiningClasses[] = {{
{rows([f"{{{hex_code(a)}, {hex_code(b)}, {k}}}," for a, b, k in classes])}
}};
const std::size_t kCombiningClassCount = std::size(kCombiningClasses);

const CaseFold kCaseFolds[] = {{
{rows([f"{{{hex_code(c)}, {hex_code(f)}}}," for c, f in folds])}
}};
const std::size_t kCaseFoldCount = std::size(kCaseFolds);

const CodeRange kFormatCharacters[] = {{
{rows([f"{{{hex_code(a)}, {hex_code(b)}}}," for a, b in ranges(formats)])}
}};
const std::size_t kFormatCharacterCount = std::size(kFormatCharacters);

}}  // namespace core
"""
    OUTPUT.write_text(text)
    subprocess.run(["clang-format", "-i", str(OUTPUT)], check=True)


if __name__ == "__main__":
    main()
