#!/usr/bin/env python3
"""Writes Cp932Tables.cpp, the tables the program converts code page 932 with, from
tests/core/fixtures/cp932_table.txt, the conversion as glibc's iconv does it, on which the files
were first written. The tables are checked in; run this from the repository root only when the
fixture changes:
    core/text/make_cp932_tables.py
"""

import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FIXTURE = ROOT / "tests/core/fixtures/cp932_table.txt"
OUTPUT = ROOT / "core/text/Cp932Tables.cpp"

LEADS = [b for b in range(0x81, 0xFD) if b <= 0x9F or b >= 0xE0]
TRAILS = [b for b in range(0x40, 0xFD) if b != 0x7F]


def code_of(hex_digits):
    return int(hex_digits, 16)


def main():
    reads = {}  # code -> character, for every code that reads as one
    written = {}  # character -> the code it is written as
    dropped = []
    for line in FIXTURE.read_text().splitlines():
        if line.startswith("#"):
            continue
        fields = line.split()
        if fields[0].startswith("U+"):
            character = int(fields[0][2:], 16)
            if len(fields) == 1:
                dropped.append(character)
            else:
                written[character] = code_of(fields[1])
            continue
        if fields[1] == "-":
            continue
        code = code_of(fields[0])
        character = int(fields[1][2:], 16)
        reads[code] = character
        written[character] = code_of(fields[2]) if len(fields) == 3 else code

    # What the converter takes for granted rather than looks up.
    assert all(reads[b] == b and written[b] == b for b in range(0x80))
    assert dropped == list(range(0xE0000, 0xE0080))
    assert all(c <= 0xFFFF and c != 0 for code, c in reads.items() if code >= 0x80)
    assert all(c <= 0xFFFF for c in written)
    assert all(code in reads or code < 0x100 for code in written.values())

    single = [reads.get(b, 0) for b in range(0x80, 0x100)]
    double = [reads.get(lead << 8 | trail, 0) for lead in LEADS for trail in TRAILS]
    # The first code that reads as a character is the one written, unless the fixture says
    # otherwise; those characters, and the ones no code reads as, are listed.
    first = {}
    for code in list(range(0x80, 0x100)) + [lead << 8 | t for lead in LEADS for t in TRAILS]:
        if code in reads:
            first.setdefault(reads[code], code)
    exceptions = sorted(
        (c, code) for c, code in written.items() if c >= 0x80 and first.get(c) != code
    )

    def rows(values, width):
        return "\n".join(
            "    " + " ".join(f"0x{v:04X}," for v in values[i : i + width])
            for i in range(0, len(values), width)
        )

    OUTPUT.write_text(
        "// Made by core/text/make_cp932_tables.py from tests/core/fixtures/cp932_table.txt.\n"
        "\n"
        '#include "core/text/Cp932Tables.h"\n'
        "\n"
        "#include <iterator>\n"
        "\n"
        "namespace core {\n"
        "\n"
        "const char16_t kCp932HighSingleBytes[128] = {\n"
        f"{rows(single, 8)}\n"
        "};\n"
        "\n"
        "const char16_t kCp932DoubleBytes[kCp932Leads * kCp932Trails] = {\n"
        f"{rows(double, 8)}\n"
        "};\n"
        "\n"
        "const Cp932Written kCp932WrittenOtherwise[] = {\n"
        + "\n".join(f"    {{0x{c:04X}, 0x{code:04X}}}," for c, code in exceptions)
        + "\n};\n"
        "\n"
        "const std::size_t kCp932WrittenOtherwiseCount = std::size(kCp932WrittenOtherwise);\n"
        "\n"
        "}  // namespace core\n"
    )
    subprocess.run(["clang-format", "-i", str(OUTPUT)], check=True)


main()
