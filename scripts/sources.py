"""Finds the names that the C++ sources pass as literals, for the scripts that check them against the assets."""

import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LITERAL = r'"(?:[^"\\\n]|\\.)*"'
COMMENT = re.compile(rf"""{LITERAL}|'(?:[^'\\]|\\.)'|(//[^\n]*|/\*.*?\*/)""", re.S)


def without_comments(code):
    return COMMENT.sub(lambda match: "\n" * match[1].count("\n") if match[1] else match[0], code)


def literal_arguments(names, folders):
    """Yields ("file:line", text) for each Name("text"), Name{"text"} or Name variable("text"), with escapes kept.

    `names` is a regular expression. A literal that is only the start of a longer expression is passed over.
    """
    call = re.compile(rf"\b(?:{names})(?: \w+)?[({{]\s*((?:{LITERAL}\s*)+)[,)}}]")
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                code = without_comments(path.read_text("utf-8"))
                for match in call.finditer(code):
                    line = code.count("\n", 0, match.start()) + 1
                    text = "".join(piece[1:-1] for piece in re.findall(LITERAL, match[1]))
                    yield f"{path.relative_to(ROOT)}:{line}", text
