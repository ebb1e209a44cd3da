#!/usr/bin/env python3
"""The translation file against the sources.

Reads the texts the sources hand to the translation (the forms' helpers such as PrefsTr and
main_tr::Tr, QCoreApplication::translate, QT_TRANSLATE_NOOP and tr() of a form class) with
their contexts, and compares them with data/translations/kesper_ru.ts:
  - a text of the sources without a finished Russian translation in its context is missing;
  - an entry of the file whose source text is no string in the sources any more is obsolete
    (texts a form translates when it shows them, such as the main window's tool bars, are
    strings in the sources without a helper around them: they stay);
  - the file is written sorted: contexts and their messages by name, no locations.
Prints one line per problem and fails; prints nothing and succeeds otherwise.

Usage: scripts/translations.py [source root]            (CTest runs it as check_translations)
       scripts/translations.py --update [source root]   adds the missing texts unfinished,
                                                        drops the obsolete, sorts the file
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

SOURCE_DIRS = ("app", "core", "present", "finance", "platform")
TS_FILE = os.path.join("data", "translations", "kesper_ru.ts")
RUSSIAN_FORMS = 3  # counted texts: one (1, 21, ...), few (2-4, 22-24, ...), many
TS_HEAD = ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
           '<TS version="2.1" language="ru_RU" sourcelanguage="en">\n')

TOKEN = re.compile(r'''
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")
  | (?P<char>'(?:[^'\\\n]|\\.)+')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\d[\w.']*)
  | (?P<punct>::|->|\S)
''', re.VERBOSE | re.DOTALL)

ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "'": "'", "\\": "\\", "?": "?",
           "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


def decode(body):
    out = bytearray()
    i = 0
    raw = body.encode("utf-8")
    while i < len(raw):
        c = raw[i:i + 1]
        if c != b"\\":
            out += c
            i += 1
            continue
        e = chr(raw[i + 1])
        if e == "x":
            m = re.match(rb"[0-9A-Fa-f]+", raw[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(raw[i + 2:i + 2 + n], 16)).encode("utf-8")
            i += 2 + n
        elif e in "01234567" and re.match(rb"[0-7]{1,3}", raw[i + 1:]).group(0) != b"0":
            m = re.match(rb"[0-7]{1,3}", raw[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += ESCAPES[e].encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


def tokens(text):
    """(kind, value, offset) of the tokens; adjacent string literals joined into one."""
    out = []
    for m in TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup not in ("delim", "rawbody", "body") else None
        for k in ("comment", "raw", "string", "char", "ident", "number", "punct"):
            if m.group(k) is not None:
                kind = k
                break
        if kind in ("comment", "char", "number"):
            continue
        if kind == "raw":
            kind, value = "string", m.group("rawbody")
        elif kind == "string":
            value = decode(m.group("body"))
        else:
            value = m.group(0)
        if kind == "string" and out and out[-1][0] == "string":
            out[-1] = ("string", out[-1][1] + value, out[-1][2])
        else:
            out.append((kind, value, m.start()))
    return out


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def sources(root):
    for folder in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(base, name), root)


HELPER = re.compile(r'QString\s+(\w+)\(const char\*\s*\w+\)\s*\{\s*'
                    r'return QCoreApplication::translate\("([\w:]+)",\s*\w+\);')
CLASS = re.compile(r'^class\s+(\w+)(?:\s+final)?\s*:\s*public\s+([\w:]+)', re.M)
DEFINITION = re.compile(r'^(?![\s#/}])(?:[\w:<>,*& ]*[\s*&])?(\w+)::~?\w+\(', re.M)


def class_contexts(texts):
    """The context tr() takes in each class: its own (with the namespace) when it declares
    Q_OBJECT, else its base's."""
    bases, own = {}, set()
    for text in texts.values():
        matches = list(CLASS.finditer(text))
        for i, m in enumerate(matches):
            end = matches[i + 1].start() if i + 1 < len(matches) else len(text)
            bases[m.group(1)] = m.group(2).split("::")[-1]
            if "Q_OBJECT" in text[m.end():end]:
                own.add(m.group(1))

    def context(name, depth=0):
        if name in own:
            return "kes::" + name
        if name in bases and depth < 20:
            return context(bases[name], depth + 1)
        return name

    return {name: context(name) for name in bases}


def matching_open(toks, close):
    """The index of the bracket that opens the one at close."""
    pair = {")": "(", "]": "[", "}": "{"}[toks[close][1]]
    depth = 0
    for i in range(close, -1, -1):
        if toks[i][1] == toks[close][1]:
            depth += 1
        elif toks[i][1] == pair:
            depth -= 1
            if depth == 0:
                return i
    return None


def arguments(toks, open_at):
    """The top-level arguments of the call whose "(" stands at open_at: lists of tokens."""
    args, current, depth = [], [], 0
    for kind, value, at in toks[open_at + 1:]:
        if value in ("(", "[", "{"):
            depth += 1
        elif value in (")", "]", "}"):
            if depth == 0:
                args.append(current)
                return args
            depth -= 1
        elif value == "," and depth == 0:
            args.append(current)
            current = []
            continue
        current.append((kind, value, at))
    return args


def declared_texts(toks, i, ident):
    """The strings of the nearest "const char* ident = ...;" before token i."""
    for j in range(i, 3, -1):
        if (toks[j][1] == ident and toks[j - 1][1] == "*" and toks[j - 2][1] == "char"
                and toks[j + 1][1] == "="):
            texts = []
            for kind, value, _ in toks[j + 2:]:
                if value == ";":
                    break
                if kind == "string":
                    texts.append(value)
            return texts
    return []


def forwarders(toks, i):
    """For a helper call Helper(ident) at i whose ident is a "const char*" parameter of a
    lambda, function or range-for: ("call", name, argument index, definition offset) or
    ("list", texts)."""
    ident = toks[i + 2][1]
    for j in range(i, 3, -1):
        if (toks[j][1] == ident and toks[j - 1][1] == "*" and toks[j - 2][1] == "char"
                and toks[j - 3][1] == "const"):
            break
    else:
        return None
    # The bracket that holds the declaration.
    depth = 0
    for k in range(j - 4, -1, -1):
        if toks[k][1] == ")":
            depth += 1
        elif toks[k][1] == "(":
            if depth == 0:
                break
            depth -= 1
    else:
        return None
    if toks[k - 1][1] == "for":
        colon = next(n for n in range(j, len(toks)) if toks[n][1] == ":")
        if toks[colon + 1][1] == "{":
            texts = []
            for kind, value, _ in toks[colon + 2:]:
                if value == "}":
                    break
                if kind == "string":
                    texts.append(value)
            return ("list", texts)
        return None
    index = None
    args = arguments(toks, k)
    for n, arg in enumerate(args):
        if any(t[1] == ident for t in arg):
            index = n
    if index is None:
        return None
    before = toks[k - 1]
    if before[1] == "]":
        opening = matching_open(toks, k - 1)
        if opening and toks[opening - 1][1] == "=" and toks[opening - 2][0] == "ident":
            return ("call", toks[opening - 2][1], index, toks[opening - 2][2], True)
        return None
    if before[0] == "ident":
        return ("call", before[1], index, before[2], False)
    return None


def extract(root):
    """The translated texts {(context, source)} with where they stand, and every string."""
    texts = {path: read(os.path.join(root, path)) for path in sources(root)}
    helpers = {}
    local = {}
    for path, text in texts.items():
        for name, context in HELPER.findall(text):
            if name == "Tr":
                local[path] = context
            else:
                helpers[name] = context
    classes = class_contexts(texts)
    found, strings, problems, counted = {}, set(), [], set()
    lambdas, functions = {}, {}  # forwarders of a text to a helper
    all_tokens = {path: tokens(text) for path, text in texts.items()}

    def context_of(path, text, helper):
        if helper in ("translate", "QT_TRANSLATE_NOOP"):
            return None
        if helper == "Tr":
            c = local.get(path)
            if c is None and ("main_tr::Tr" in text or "app/main_tr.h" in text):
                c = "TfrmMain"
            return c
        return helpers.get(helper)

    for path, text in texts.items():
        toks = all_tokens[path]
        for i, (kind, value, at) in enumerate(toks):
            if (kind != "ident" or i + 3 >= len(toks) or toks[i + 1][1] != "("
                    or toks[i + 2][0] != "ident" or toks[i + 3][1] != ")"):
                continue
            context = context_of(path, text, value) if value == "Tr" or value in helpers else None
            if context is None:
                continue
            f = forwarders(toks, i)
            if f is None:
                continue
            where = f"{path}:{text.count(chr(10), 0, at) + 1}"
            if f[0] == "list":
                for source in f[1]:
                    found.setdefault((context, source), where)
            elif f[4]:
                lambdas.setdefault(path, []).append((f[1], f[2], f[3], context))
            else:
                functions[f[1]] = (f[2], context)

    for path, text in texts.items():
        toks = all_tokens[path]
        for i, (kind, value, at) in enumerate(toks):
            if kind != "ident" or i + 1 >= len(toks) or toks[i + 1][1] != "(":
                continue
            target = None
            for name, index, defined, context in lambdas.get(path, []):
                if name == value and defined < at:
                    target = (index, context)
            if target is None and value in functions and toks[i - 1][1] not in (".", "->"):
                target = functions[value]
            if target is None:
                continue
            args = arguments(toks, i + 1)
            if target[0] < len(args) and len(args[target[0]]) == 1 \
                    and args[target[0]][0][0] == "string":
                where = f"{path}:{text.count(chr(10), 0, at) + 1}"
                found.setdefault((target[1], args[target[0]][0][1]), where)

    for path, text in texts.items():
        toks = all_tokens[path]
        tr_context = local.get(path)
        if tr_context is None and ("main_tr::Tr" in text or "app/main_tr.h" in text):
            tr_context = "TfrmMain"
        for i, (kind, value, at) in enumerate(toks):
            if kind == "string":
                strings.add(value)
                continue
            if kind != "ident" or i + 2 >= len(toks) or toks[i + 1][1] != "(":
                continue
            previous = toks[i - 1][1] if i > 0 else ""
            line = text.count("\n", 0, at) + 1
            where = f"{path}:{line}"
            arg = toks[i + 2]
            if value in ("translate", "QT_TRANSLATE_NOOP"):
                args = arguments(toks, i + 1)
                if len(args) < 2 or len(args[0]) != 1 or args[0][0][0] != "string":
                    continue
                numerus = len(args) >= 4
                if len(args[1]) == 1 and args[1][0][0] == "string":
                    sources_found = [args[1][0][1]]
                elif len(args[1]) == 1 and args[1][0][0] == "ident":
                    sources_found = declared_texts(toks, i, args[1][0][1])
                else:
                    continue
                for source in sources_found:
                    found.setdefault((args[0][0][1], source), where)
                    if numerus:
                        counted.add((args[0][0][1], source))
                continue
            if previous in (".", "->") or arg[0] != "string":
                continue
            if value == "tr" and previous != "::":
                heads = [m for m in DEFINITION.finditer(text, 0, at)]
                cls = heads[-1].group(1) if heads else None
                if cls not in classes:
                    problems.append(f"{where}: tr() outside a known class")
                    continue
                found.setdefault((classes[cls], arg[1]), where)
                # tr(text, disambiguation, n) is a counted text, as translate's fourth
                if len(arguments(toks, i + 1)) >= 3:
                    counted.add((classes[cls], arg[1]))
            elif value == "Tr":
                if previous == "::" and toks[i - 2][1] != "main_tr":
                    continue
                context = "TfrmMain" if previous == "::" else tr_context
                if context is None:
                    problems.append(f"{where}: Tr() of no known context")
                    continue
                found.setdefault((context, arg[1]), where)
            elif value in helpers and previous != "::":
                found.setdefault((helpers[value], arg[1]), where)
    return found, strings, problems, counted


def load_ts(path):
    entries = {}
    tree = ET.parse(path)
    for context in tree.getroot().findall("context"):
        name = context.find("name").text
        for message in context.findall("message"):
            source = message.find("source").text or ""
            t = message.find("translation")
            finished = t.get("type") not in ("unfinished", "obsolete", "vanished")
            forms = t.findall("numerusform")
            text = [f.text or "" for f in forms] if message.get("numerus") == "yes" else t.text or ""
            entries[(name, source)] = (text, finished)
    return entries


def escape(text):
    out = (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
           .replace('"', "&quot;").replace("'", "&apos;"))
    return re.sub(r"[\x00-\x08\x0b-\x1f]", lambda m: "&#x%x;" % ord(m.group(0)), out)


def ts_text(entries):
    by_context = {}
    for (context, source), value in entries.items():
        by_context.setdefault(context, []).append((source, value))
    lines = [TS_HEAD]
    for context in sorted(by_context):
        lines.append(f"<context>\n    <name>{escape(context)}</name>\n")
        for source, (translation, finished) in sorted(by_context[context]):
            numerus = isinstance(translation, list)
            lines.append('    <message numerus="yes">\n' if numerus else "    <message>\n")
            lines.append(f"        <source>{escape(source)}</source>\n")
            mark = "" if finished else ' type="unfinished"'
            if numerus:
                lines.append(f"        <translation{mark}>\n")
                for form in translation:
                    lines.append(f"            <numerusform>{escape(form)}</numerusform>\n")
                lines.append("        </translation>\n")
            else:
                lines.append(f"        <translation{mark}>{escape(translation)}</translation>\n")
            lines.append("    </message>\n")
        lines.append("</context>\n")
    lines.append("</TS>\n")
    return "".join(lines)


def main(argv):
    update = "--update" in argv
    args = [a for a in argv if a != "--update"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found, strings, problems, counted = extract(root)
    ts_path = os.path.join(root, TS_FILE)
    entries = load_ts(ts_path)
    for key in sorted(found):
        empty = [""] * RUSSIAN_FORMS if key in counted else ""
        translation, finished = entries.get(key, (empty, False))
        if isinstance(translation, list) != (key in counted):
            problems.append(f"{found[key]}: [{key[0]}] {key[1]!r} needs "
                            + ("counted forms" if key in counted else "a plain translation"))
            entries[key] = (empty, False)
        elif isinstance(translation, list) and (len(translation) != RUSSIAN_FORMS
                                                or not all(f.strip() for f in translation)):
            problems.append(f"{found[key]}: no {RUSSIAN_FORMS} Russian forms for [{key[0]}] "
                            f"{key[1]!r}")
        elif not finished or not str(translation).strip():
            problems.append(f"{found[key]}: no Russian for [{key[0]}] {key[1]!r}")
            entries.setdefault(key, (empty, False))
    for key in sorted(entries):
        if key not in found and key[1] not in strings:
            problems.append(f"{TS_FILE}: obsolete [{key[0]}] {key[1]!r}")
            if update:
                del entries[key]
    if update:
        with open(ts_path, "w", encoding="utf-8") as f:
            f.write(ts_text(entries))
    elif read(ts_path) != ts_text(entries):
        problems.append(f"{TS_FILE}: not sorted as scripts/translations.py --update writes it")
    for p in problems:
        print(p)
    return 1 if problems and not update else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
