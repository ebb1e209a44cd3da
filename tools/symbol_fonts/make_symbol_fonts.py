#!/usr/bin/python3
"""Composes Kestrion's two astrological symbol fonts from free fonts of Debian.

Output, in data/fonts/ (committed, so that the build does not need the font tools):
- kesper.ttf, family "Kestrion TTF": the symbol font of printers and large sizes.
- kesper.fon, family "Kestrion": the symbol font of the screen at small sizes (9 pt by
  default). The settings name this file "kesper.fon", once a bitmap font. Ours is a TrueType
  font too: Qt loads a font file by its content, whatever its extension, so the file name
  stays. It has the same glyphs, letters and line metrics as kesper.ttf, with the symbols
  drawn 8 % larger and heavier (Noto Sans Symbols Bold, every other symbol thickened to the
  same stroke) so that they stay legible at 9 pt on the screen.
- LICENSE and the source licences beside them.

The program draws byte codes 32..255 in these fonts. The glyph of code c lies at U+F000 + c
(Private Use Area, so that Qt never substitutes another font's glyph for a missing one),
listed in a Unicode (3,1) cmap and a symbol (3,0) cmap. Printable ASCII and the degree sign
are DejaVu Sans's own letters (the fonts also write digits, numbers and short labels); the
astrological symbols come from Noto Sans Symbols and Noto Sans Symbols2; what Unicode or
these fonts lack (Vertex, East Point, the angles, cusps 11 and 12, the moons, the prenatal
eclipse, the minor aspects) is composed from DejaVu letters or simple shapes. Every symbol is
scaled into the box of its size class (pictures centred on the middle of the cap height,
letters on the baseline), and its strokes are brought to one weight per font.

Needs Debian's python3-fontforge, python3-fonttools, fonts-noto-core and fonts-dejavu-core.
Run with Debian's own interpreter (the one that has these modules):
    /usr/bin/python3 tools/symbol_fonts/make_symbol_fonts.py
The output is the same on every run; commit the fonts when they change.
"""

import os
import sys
import tempfile

import fontforge
import psMat
from fontTools.pens.areaPen import AreaPen
from fontTools.pens.perimeterPen import PerimeterPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

NOTO = "/usr/share/fonts/truetype/noto/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LICENCE_SOURCES = {
    "LICENSE.noto": "/usr/share/doc/fonts-noto-core/copyright",
    "LICENSE.dejavu": "/usr/share/doc/fonts-dejavu-core/copyright",
}

PUA = 0xF000
EM = 2048  # DejaVu Sans's em, so its letters come over unscaled
ASCENT, DESCENT = 1901, 483  # DejaVu Sans's line metrics: a text line keeps its height
CAP = 1493  # DejaVu Sans's cap height
MIDLINE = 740  # symbols are centred on the middle of the cap height, like digits
SIDE = 110  # side bearing of every composed glyph
GAP = 90  # ink gap between the letters of a composed label
SMALL = 0.8  # size of a lower-case prefix ("b" of bQ) against the capital it qualifies
FONT_DATE = 3_818_534_400  # 2025-01-01 in the seconds since 1904 of the head table

# Size classes of the composed glyphs: ink height and widest ink, in font units.
BOX = {
    "body": (1540, 1900),  # planets, points, signs
    "label": (1300, 1900),  # the angles, Vertex, East Point, cusps 11 and 12
    "moon": (1150, 2100),  # moon names of up to three letters
    "aspect": (1340, 1800),
    "star": (1100, 1300),
}


class Variant:
    def __init__(self, family, file_name, ps_name, noto_symbols, weight, size):
        self.family = family
        self.file_name = file_name
        self.ps_name = ps_name
        self.noto_symbols = noto_symbols
        self.weight = weight  # stroke width of a body-sized symbol, font units
        self.size = size  # factor on the size classes

    def box(self, size_class):
        height, width = BOX[size_class]
        return (height * self.size, width * self.size)


VARIANTS = [
    Variant("Kestrion TTF", "kesper.ttf", "KestrionTTF-Regular", "NotoSansSymbols-Regular.ttf",
            165, 1.0),
    # Larger and heavier symbols: at 9 pt on the screen the em is 12 pixels.
    Variant("Kestrion", "kesper.fon", "Kestrion-Regular", "NotoSansSymbols-Bold.ttf", 205, 1.08),
]


# Recipes. sym: Noto Sans Symbols (Regular or Bold by variant); sym2: Noto Sans Symbols2;
# djv: DejaVu Sans; these three are fitted into their class box. text: a DejaVu Sans glyph
# as it stands. letters: a label of DejaVu letters; its leading `small` characters are
# set smaller. shape: drawn here.
def sym(cp): return ("sym", cp)
def sym2(cp): return ("sym2", cp)
def djv(cp): return ("djv", cp)
def text(cp): return ("text", cp)
def letters(s, small=0): return ("letters", s, small)
def shape(name): return ("shape", name)


# Byte code, glyph name, size class, recipe. Codes as the program's glyph tables give them.
GLYPHS = [
    # Bodies and points
    (205, "sun", "body", sym2(0x2609)),
    (206, "moon", "body", sym(0x263D)),
    (207, "mercury", "body", sym(0x263F)),
    (208, "venus", "body", sym(0x2640)),
    (209, "mars", "body", sym(0x2642)),
    (210, "jupiter", "body", sym(0x2643)),
    (211, "saturn", "body", sym(0x2644)),
    (212, "uranus", "body", sym(0x2645)),
    (213, "neptune", "body", sym(0x2646)),
    (214, "pluto", "body", sym(0x2647)),
    (215, "northnode", "body", sym(0x260A)),
    (216, "southnode", "body", sym(0x260B)),
    (217, "lilith", "body", sym(0x26B8)),
    (220, "chiron", "body", sym(0x26B7)),
    (221, "ceres", "body", sym(0x26B3)),
    (222, "pallas", "body", sym(0x26B4)),
    (223, "juno", "body", sym(0x26B5)),
    (224, "vesta", "body", sym(0x26B6)),
    (226, "fortune", "body", djv(0x2297)),
    (227, "earth", "body", djv(0x2295)),
    (131, "prenatal_eclipse", "body", shape("eclipse")),
    (246, "ascendant", "label", letters("AC")),
    (247, "midheaven", "label", letters("MC")),
    (250, "descendant", "label", letters("DC")),
    (251, "imum_coeli", "label", letters("IC")),
    (248, "east_point", "label", letters("EP")),
    (249, "vertex", "label", letters("Vx")),
    (253, "cusp11", "label", letters("11")),
    (254, "cusp12", "label", letters("12")),
    # Uranian points Cupido .. Poseidon
    (236, "cupido", "body", sym2(0x2BE0)),
    (237, "hades", "body", sym2(0x2BE1)),
    (238, "zeus", "body", sym2(0x2BE2)),
    (239, "kronos", "body", sym2(0x2BE3)),
    (240, "apollon", "body", sym2(0x2BE4)),
    (241, "admetos", "body", sym2(0x2BE5)),
    (242, "vulkanus", "body", sym2(0x2BE6)),
    (243, "poseidon", "body", sym2(0x2BE7)),
    # Moons of Mars, Jupiter, Saturn, Uranus and Neptune, by their abbreviations
    (133, "phobos", "moon", letters("Pho")),
    (134, "deimos", "moon", letters("Dei")),
    (135, "io", "moon", letters("Io")),
    (136, "europa", "moon", letters("Eur")),
    (137, "ganymede", "moon", letters("Gan")),
    (138, "callisto", "moon", letters("Cal")),
    (139, "amalthea", "moon", letters("Ama")),
    (140, "himalia", "moon", letters("Him")),
    (141, "mimas", "moon", letters("Mim")),
    (170, "enceladus", "moon", letters("Enc")),
    (171, "tethys", "moon", letters("Tet")),
    (172, "rhea", "moon", letters("Rhe")),
    (173, "dione", "moon", letters("Dio")),
    (174, "titan", "moon", letters("Tit")),
    (228, "hyperion", "moon", letters("Hyp")),
    (229, "iapetus", "moon", letters("Iap")),
    (230, "phoebe", "moon", letters("Phe")),
    (231, "ariel", "moon", letters("Arl")),
    (232, "umbriel", "moon", letters("Umb")),
    (233, "titania", "moon", letters("Tia")),
    (234, "oberon", "moon", letters("Obe")),
    (235, "miranda", "moon", letters("Mir")),
    (181, "triton", "moon", letters("Tri")),
    (182, "nereid", "moon", letters("Ner")),
    # Signs Aries .. Pisces, and the unused sign 0
    *[(192 + i, name, "body", sym(0x2648 + i)) for i, name in enumerate(
        ["aries", "taurus", "gemini", "cancer", "leo", "virgo", "libra", "scorpio",
         "sagittarius", "capricorn", "aquarius", "pisces"])],
    (255, "no_sign", "body", shape("dash")),
    # Aspects, by angle
    (142, "conjunction", "aspect", sym(0x260C)),  # 0
    (143, "opposition", "aspect", sym(0x260D)),  # 180
    (145, "square", "aspect", sym2(0x25A1)),  # 90
    (144, "trine", "aspect", sym2(0x25B3)),  # 120
    (146, "sextile", "aspect", sym(0x26B9)),  # 60
    (150, "quincunx", "aspect", sym(0x26BB)),  # 150
    (149, "semisextile", "aspect", sym(0x26BA)),  # 30
    (147, "semisquare", "aspect", djv(0x2220)),  # 45
    (148, "sesquiquadrate", "aspect", sym(0x26BC)),  # 135
    (151, "quintile", "aspect", letters("Q")),  # 72
    (152, "biquintile", "aspect", letters("bQ", 1)),  # 144
    (153, "semiquintile", "aspect", letters("sQ", 1)),  # 36
    (154, "septile", "aspect", letters("S")),  # 360/7
    (155, "novile", "aspect", letters("N")),  # 40
    (156, "binovile", "aspect", letters("bN", 1)),  # 80
    (157, "biseptile", "aspect", letters("bS", 1)),  # 720/7
    (158, "triseptile", "aspect", letters("tS", 1)),  # 1080/7
    (159, "quadrinovile", "aspect", letters("qN", 1)),  # 160
    (160, "sedecile", "aspect", letters("s\u2220", 1)),  # 22.5: half the semisquare
    (128, "quardecile", "aspect", letters("sS", 1)),  # 180/7: half the septile
    (129, "golden_angle", "aspect", djv(0x03C6)),  # 137.5 and 42.5
    # Marks
    (245, "retrograde", None, text(0x211E)),
    (42, "star", "star", sym2(0x2605)),  # fixed stars and unnamed objects
    (176, "degree", None, text(0x00B0)),
]
SYMBOL_CODES = {row[0] for row in GLYPHS}
# Printable ASCII: digits, letters and punctuation of the labels drawn in these fonts.
TEXT_CODES = [c for c in range(32, 127) if c not in SYMBOL_CODES]


def source_layer(font, cp):
    glyph = font[font.findEncodingSlot(cp)]
    if glyph.references:
        glyph.unlinkRef()
    layer = glyph.foreground.dup()
    layer.is_quadratic = False
    return layer


def stroke_weight(glyph):
    """Mean stroke width of an outline: twice its area over its perimeter."""
    area, perimeter = AreaPen(), PerimeterPen()
    glyph.draw(area)
    glyph.draw(perimeter)
    return 2 * abs(area.value) / perimeter.value if perimeter.value else 0


def fit_centred(glyph, box):
    height, width = box
    x0, y0, x1, y1 = glyph.boundingBox()
    s = min(height / (y1 - y0), width / (x1 - x0))
    glyph.transform(psMat.translate(-(x0 + x1) / 2, -(y0 + y1) / 2))
    glyph.transform(psMat.scale(s))
    glyph.transform(psMat.translate(0, MIDLINE))


def fit_label(glyph, box, cap):
    """Scales a label so its capitals are the box height, condensed to the box width."""
    height, width = box
    glyph.transform(psMat.scale(height / cap))
    x0, _, x1, _ = glyph.boundingBox()
    if x1 - x0 > width:
        glyph.transform(psMat.scale(width / (x1 - x0), 1))


def embolden(glyph, weight, box, is_label):
    """Thickens the strokes to the font's weight, scaled to the box; the ink keeps its box."""
    height = box[0]
    target = weight * height / BOX["body"][0]  # relative to the body class at size 1
    w = stroke_weight(glyph)
    if w > target - 4:  # a thinner change is invisible, and FontForge fails on it
        return
    # After thickening by d the outline is rescaled by height / (height + d); choose d so
    # that the rescaled stroke is the target.
    d = height * (target - w) / (height - target)
    glyph.changeWeight(d)
    k = height / (height + d)
    if is_label:
        glyph.transform(psMat.translate(0, d / 2))  # the baseline stays where it was
        glyph.transform(psMat.scale(k))
    else:
        glyph.transform(psMat.translate(0, -MIDLINE))
        glyph.transform(psMat.scale(k))
        glyph.transform(psMat.translate(0, MIDLINE))


def set_sides(glyph):
    x0, _, x1, _ = glyph.boundingBox()
    glyph.transform(psMat.translate(SIDE - x0, 0))
    glyph.width = int(round(x1 - x0 + 2 * SIDE))


def draw_circle(pen, cx, cy, r):
    k = 0.5523 * r  # cubic Bezier handle of a quarter circle
    pen.moveTo((cx + r, cy))
    pen.curveTo((cx + r, cy + k), (cx + k, cy + r), (cx, cy + r))
    pen.curveTo((cx - k, cy + r), (cx - r, cy + k), (cx - r, cy))
    pen.curveTo((cx - r, cy - k), (cx - k, cy - r), (cx, cy - r))
    pen.curveTo((cx + k, cy - r), (cx + r, cy - k), (cx + r, cy))
    pen.closePath()


def draw_shape(glyph, name, weight, height):
    if name == "eclipse":
        # The Sun's ring with the Moon's disc over it.
        r = (height - weight) / 2
        ring = fontforge.font().createChar(-1, "ring")  # scratch glyph for the stroke
        pen = ring.glyphPen()
        draw_circle(pen, 0, MIDLINE, r)
        pen = None
        ring.stroke("circular", weight, "round", "round")
        pen = glyph.glyphPen()
        draw_circle(pen, 0.32 * r, MIDLINE + 0.2 * r, 0.62 * r)
        pen = None
        glyph.foreground += ring.foreground
        glyph.removeOverlap()
    elif name == "dash":
        pen = glyph.glyphPen()
        pen.moveTo((0, MIDLINE - weight / 2))
        pen.lineTo((0, MIDLINE + weight / 2))
        pen.lineTo((0.65 * height, MIDLINE + weight / 2))
        pen.lineTo((0.65 * height, MIDLINE - weight / 2))
        pen.closePath()
        pen = None
    else:
        raise ValueError(name)


def compose_letters(glyph, dejavu, s, small):
    x = 0
    for i, ch in enumerate(s):
        layer = source_layer(dejavu, ord(ch))
        scale = SMALL if i < small else 1.0
        layer.transform(psMat.scale(scale))
        x0, _, x1, _ = layer.boundingBox()
        layer.transform(psMat.translate(x - x0, 0))
        glyph.foreground += layer
        x += x1 - x0 + GAP
    glyph.removeOverlap()


def notdef(glyph):
    """An empty box: outer contour clockwise, inner counter-clockwise."""
    pen = glyph.glyphPen()
    for contour in ([(100, 0), (100, 1400), (900, 1400), (900, 0)],
                    [(200, 100), (800, 100), (800, 1300), (200, 1300)]):
        pen.moveTo(contour[0])
        for point in contour[1:]:
            pen.lineTo(point)
        pen.closePath()
    pen = None
    glyph.width = 1000


def build_outlines(variant, work_path):
    sources = {
        "sym": fontforge.open(NOTO + variant.noto_symbols),
        "sym2": fontforge.open(NOTO + "NotoSansSymbols2-Regular.ttf"),
        "djv": fontforge.open(DEJAVU + "DejaVuSans.ttf"),
    }
    dejavu = sources["djv"]

    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent, font.descent = 1556, 492  # DejaVu Sans's em split
    font.is_quadratic = False

    notdef(font.createChar(-1, ".notdef"))
    for code in TEXT_CODES:
        glyph = font.createChar(PUA + code, dejavu[dejavu.findEncodingSlot(code)].glyphname)
        glyph.foreground = source_layer(dejavu, code)
        glyph.width = dejavu[dejavu.findEncodingSlot(code)].width

    for code, name, size, recipe in GLYPHS:
        glyph = font.createChar(PUA + code, name)
        kind = recipe[0]
        if kind == "text":
            glyph.foreground = source_layer(dejavu, recipe[1])
            glyph.width = dejavu[dejavu.findEncodingSlot(recipe[1])].width
            continue
        box = variant.box(size)
        if kind == "letters":
            compose_letters(glyph, dejavu, recipe[1], recipe[2])
            fit_label(glyph, box, CAP)
            embolden(glyph, variant.weight, box, True)
        elif kind == "shape":
            draw_shape(glyph, recipe[1], variant.weight * variant.size, box[0])
        else:
            glyph.foreground = source_layer(sources[kind], recipe[1])
            glyph.removeOverlap()
            fit_centred(glyph, box)
            embolden(glyph, variant.weight, box, False)
        set_sides(glyph)

    font.selection.all()
    font.round()
    font.generate(work_path, flags=("omit-instructions", "no-FFTM-table"))


def copyright_text():
    return ("Kestrion symbol font. Glyphs from Noto Sans Symbols and Noto Sans Symbols2: "
            "Copyright 2010-2020 Google Inc., 2015-2020 Google LLC. Glyphs from DejaVu Sans: "
            "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a "
            "trademark of Bitstream, Inc. DejaVu changes are in public domain.")


LICENCE_TEXT = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
                "The glyphs taken from DejaVu Sans are also under the Bitstream Vera licence. "
                "See LICENSE beside this font.")


def finish(variant, work_path, out_path):
    font = TTFont(work_path, recalcTimestamp=False)
    for tag in ("FFTM", "DSIG", "GDEF", "GPOS", "GSUB"):
        if tag in font:
            del font[tag]

    # The same mapping in a Unicode and a symbol subtable.
    mapping = {cp: name for cp, name in font.getBestCmap().items() if PUA <= cp <= PUA + 0xFF}
    cmap = newTable("cmap")
    cmap.tableVersion = 0
    cmap.tables = []
    for platform, encoding in ((3, 0), (3, 1)):
        sub = CmapSubtable.newSubtable(4)
        sub.platformID, sub.platEncID, sub.language = platform, encoding, 0
        sub.cmap = dict(mapping)
        cmap.tables.append(sub)
    font["cmap"] = cmap

    head = font["head"]
    head.created = head.modified = FONT_DATE
    head.fontRevision = 1.0

    os2 = font["OS/2"]
    os2.usWinAscent, os2.usWinDescent = ASCENT, DESCENT
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = 1556, -492, 410
    os2.fsType = 0
    os2.fsSelection = 1 << 6  # regular; line metrics from hhea, as DejaVu Sans
    os2.achVendID = "KEST"
    os2.usWeightClass = 400
    os2.usFirstCharIndex, os2.usLastCharIndex = min(mapping), max(mapping)
    os2.ulUnicodeRange1, os2.ulUnicodeRange2 = 0, 1 << 28  # bit 60: Private Use Area
    os2.ulUnicodeRange3 = os2.ulUnicodeRange4 = 0
    os2.ulCodePageRange1, os2.ulCodePageRange2 = 1 << 31, 0  # symbol character set
    hhea = font["hhea"]
    hhea.ascent, hhea.descent, hhea.lineGap = ASCENT, -DESCENT, 0

    name = newTable("name")
    name.names = []
    strings = {
        0: copyright_text(),
        1: variant.family,
        2: "Regular",
        3: variant.family + " 1.000",
        4: variant.family,
        5: "Version 1.000",
        6: variant.ps_name,
        13: LICENCE_TEXT,
        14: "https://openfontlicense.org",
    }
    for name_id, s in strings.items():
        name.setName(s, name_id, 3, 1, 0x409)
        name.setName(s, name_id, 1, 0, 0)
    font["name"] = name

    font.save(out_path, reorderTables=True)


LICENSE_HEADER = """Kestrion's symbol fonts kesper.ttf ("Kestrion TTF") and kesper.fon ("Kestrion")
are made by tools/symbol_fonts/make_symbol_fonts.py from these fonts of Debian 12:

- Noto Sans Symbols (Regular, Bold) and Noto Sans Symbols2 (Regular), package
  fonts-noto-core: Copyright 2010-2020 Google Inc., 2015-2020 Google LLC, SIL Open Font
  License 1.1. Debian's copyright file, with the licence text: LICENSE.noto.
- DejaVu Sans, package fonts-dejavu-core: Copyright (c) 2003 by Bitstream, Inc. (Bitstream
  Vera licence); DejaVu changes are in the public domain. Debian's copyright file, with the
  licence text: LICENSE.dejavu.

As fonts derived from OFL fonts, kesper.ttf and kesper.fon are licensed under the SIL Open
Font License, Version 1.1 (text in LICENSE.noto); the glyphs taken from DejaVu Sans also
carry the Bitstream Vera notice and permission above (text in LICENSE.dejavu). Neither font
uses a Reserved Font Name of its sources, nor the words "Bitstream" or "Vera".
"""


def write_licences(out_dir):
    with open(os.path.join(out_dir, "LICENSE"), "w", encoding="utf-8") as f:
        f.write(LICENSE_HEADER)
    for target, source in LICENCE_SOURCES.items():
        with open(source, encoding="utf-8") as src, \
                open(os.path.join(out_dir, target), "w", encoding="utf-8") as dst:
            dst.write(src.read())


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = os.path.join(root, "data", "fonts")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for variant in VARIANTS:
            work = os.path.join(tmp, variant.ps_name + ".ttf")
            build_outlines(variant, work)
            out = os.path.join(out_dir, variant.file_name)
            finish(variant, work, out + ".tmp")
            os.replace(out + ".tmp", out)
            print("wrote", out)
    write_licences(out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
