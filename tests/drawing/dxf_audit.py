#!/usr/bin/env python3
"""Reads the DXF drawings of known dials with a real DXF reader (ezdxf) and checks them.

    dxf_audit.py FOLDER

Every known drawing found in FOLDER must read without error, pass the reader's audit with
no error, hold the layers "0", "STYLE" and "3D", show the hour lines of its dial as plain
black lines with one label each, and carry the shadow-caster standing in three dimensions.
At least one known drawing must be present.
"""

import math
import sys
from pathlib import Path

import ezdxf

# What each known drawing holds.  All dials are 100 mm squares at latitude 45 degrees N
# with a caster 10 mm high, so the centre lies 10 mm from the foot, on the dial: every
# hour line of the lit interval leaves the centre and crosses the dial.
#  - horizontal: the longest day runs from 4.29 h to 19.71 h, lines 4 h to 20 h (17);
#  - vertical wall facing south: lit from 6 h to 18 h (13 lines).
# A polar style adds the sub-style as one more black line; a gnomon does not.
# "cli_horizontal45" is the horizontal dial of tests/cli/fixtures/horizontal45.hvd
# exported by helvor-cli, with its shadow of 21 June at 10:00.
# A style stands as a vertical face: two corners on the plane, one at the height of the
# style where it leaves the dial (0 when the centre is on the dial) and one at the tip.
# "horizontal45_tall_style" has a style 80 mm high: its centre lies 80 mm south of the
# foot, off the dial; the style leaves the dial at its south edge, 50 mm from the foot,
# at a height of 80 - 50 = 30 mm (the style rises at 45 degrees).  Its hour lines are
# not counted.  "horizontal45_foot_in_corner" has the foot in the north-east corner
# (50, 50): the centre lies on the east edge at (50, 40), the afternoon lines leave the
# dial there; lines 4 h to 12 h remain.
KNOWN = {
    "cli_horizontal45": {"hours": 17, "substyle": 1, "caster": "style", "height": 10, "end": 0, "shadow": True},
    "horizontal45_style": {"hours": 17, "substyle": 1, "caster": "style", "height": 10, "end": 0, "shadow": False},
    "horizontal45_tall_style": {"hours": None, "caster": "style", "height": 80, "end": 30, "shadow": False},
    "horizontal45_foot_in_corner": {"hours": 9, "substyle": 1, "caster": "style", "height": 10, "end": 0,
                                    "shadow": False},
    "horizontal45_gnomon": {"hours": 17, "substyle": 0, "caster": "gnomon", "height": 10, "shadow": False},
    "south_wall45_style_shadow": {"hours": 13, "substyle": 1, "caster": "style", "height": 10, "end": 0,
                                  "shadow": True},
}

BYLAYER = 256


def plain_black(entity):
    """A line in the layer's colour and line type: hour lines and the sub-style."""
    return (entity.dxf.layer == "0" and entity.dxf.get("color", BYLAYER) == BYLAYER
            and entity.dxf.get("linetype", "BYLAYER").upper() in ("BYLAYER", "CONTINUOUS"))


def check(path, expected):
    problems = []
    doc = ezdxf.readfile(str(path))
    auditor = doc.audit()
    problems += [f"audit error: {error.message}" for error in auditor.errors]

    if doc.dxfversion != "AC1009":
        problems.append(f"version {doc.dxfversion}, expected AC1009")
    layers = {layer.dxf.name for layer in doc.layers}
    for name in ("0", "STYLE", "3D"):
        if name not in layers:
            problems.append(f"layer {name!r} missing")

    msp = doc.modelspace()
    if expected["hours"] is not None:
        black = sum(1 for e in msp.query("LINE") if plain_black(e))
        want = expected["hours"] + expected["substyle"]
        if black != want:
            problems.append(f"{black} plain black lines, expected {want} "
                            f"({expected['hours']} hour lines + {expected['substyle']} sub-style)")
        labels = len(msp.query("TEXT"))
        if labels != expected["hours"]:
            problems.append(f"{labels} hour labels, expected {expected['hours']}")
    degenerate = [e for e in msp.query("LINE") if e.dxf.start.isclose(e.dxf.end)]
    if degenerate:
        problems.append(f"{len(degenerate)} lines of zero length")

    height = expected["height"]
    if expected["caster"] == "style":
        flat = [e for e in msp.query("SOLID") if e.dxf.layer == "3D" and e.dxf.get("color", BYLAYER) == BYLAYER]
        if flat:
            problems.append("the standing style plate is a SOLID, a flat entity")
        plates = [e for e in msp.query("3DFACE") if e.dxf.layer == "3D"]
        want = sorted([0.0, 0.0, float(expected["end"]), float(height)])
        heights = [sorted(e.dxf.get(f"vtx{i}")[2] for i in range(4)) for e in plates]
        if len(plates) != 1 or not all(math.isclose(a, b, abs_tol=0.05) for a, b in zip(heights[0], want)):
            problems.append(f"no standing style face with corner heights {want} on layer 3D (found {heights})")
    else:
        rods = [e for e in msp.query("CIRCLE") if e.dxf.layer == "3D"]
        if not any(math.isclose(e.dxf.get("thickness", 0), height) for e in rods):
            problems.append(f"no standing gnomon {height} mm high on layer 3D")

    shadows = [e for e in msp.query("SOLID") if e.dxf.layer == "3D" and e.dxf.get("color") == 253]
    if expected["shadow"] and not shadows:
        problems.append("no shadow area")
    if not expected["shadow"] and shadows:
        problems.append("a shadow area in a drawing without shadow")
    backgrounds = [e for e in msp.query("SOLID") if e.dxf.get("color") == 254]
    if len(backgrounds) != 1:
        problems.append(f"{len(backgrounds)} background plates, expected 1")
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(argv[1])
    checked = 0
    failed = False
    for path in sorted(folder.glob("*.dxf")):
        expected = KNOWN.get(path.stem)
        if expected is None:
            continue
        checked += 1
        problems = check(path, expected)
        for problem in problems:
            print(f"{path.name}: {problem}")
        failed = failed or bool(problems)
        if not problems:
            print(f"{path.name}: ok")
    if checked == 0:
        print(f"no known drawing in {folder}", file=sys.stderr)
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
