"""Finds the names that the C++ sources pass as literals, for the scripts that check them against the assets."""

import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
COMMENT = re.compile(rf"""{LITERAL}|'(?:[^'\\]|\\.)'|(//[^\n]*|/\*.*?\*/)""", re.S)


def without_comments(code):
    return COMMENT.sub(lambda match: "\n" * match[1].count("\n") if match[1] else match[0], code)


def search(pattern, folders):
    """Yields ("file:line", text) for the literals in the first group of each match, joined, with escapes kept."""
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                code = without_comments(path.read_text("utf-8"))
                for match in re.finditer(pattern, code):
                    line = code.count("\n", 0, match.start()) + 1
                    text = "".join(piece[1:-1] for piece in re.findall(LITERAL, match[1]))
                    yield f"{path.relative_to(ROOT)}:{line}", text


def literal_arguments(names, folders):
    """Name("text"), Name{"text"} and Name variable("text"), where `names` is a regular expression."""
    return search(rf"\b(?:{names})(?: \w+)?[({{]\s*((?:{LITERAL}\s*)+)[,)}}]", folders)


def whole_literals(folders):
    """Literals without blanks that are not the start of a longer expression."""
    return search(r'("[^"\s]+")(?=\s*[,;:)}])', folders)
