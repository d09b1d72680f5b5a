#!/usr/bin/env python3
"""Writes the demo case (kroki.csv, angle_2.csv, angle.csv, od.ini) from true
coordinates: a connecting traverse of five stations between four reference
points, and the boundary points of one plot measured from the stations.
Angles and lengths carry small field errors (a few seconds, a few
centimetres), fixed by the seed, so the adjustment shows real misclosures.

    python3 demo/make_demo.py [OUT_DIR]   (default: the folder of this script)
"""
import csv
import math
import os
import random
import sys

random.seed(20240517)

# Reference points of the network (metres, X north, Y east).
REFS = {
    "101": (2705.120, 1318.440),  # Initial point
    "102": (2563.881, 1471.905),  # Adjacent point, where the traverse starts
    "103": (2566.128, 2335.804),  # End point
    "104": (2702.553, 2455.192),  # End orientation point
    "105": (2812.406, 1990.318),  # other points of the network
    "106": (2431.770, 1702.655),
}

# Traverse stations between 102 and 103.
STATIONS = [
    (1, (2598.472, 1612.338)),
    (2, (2571.206, 1760.915)),
    (3, (2628.734, 1901.552)),
    (4, (2584.090, 2047.613)),
    (5, (2611.347, 2188.271)),
]

# Boundary of the plot (no contour number: the leading contour), in order
# round the plot, and a second contour (Cont=1): a building on the plot.
LEADING = [
    (11, (2612.45, 1725.30)),
    (12, (2668.92, 1731.84)),
    (13, (2703.17, 1788.65)),
    (14, (2710.62, 1862.04)),
    (15, (2695.33, 1935.77)),
    (16, (2662.08, 1968.41)),
    (17, (2648.91, 1921.36)),
    (18, (2640.27, 1855.12)),
    (19, (2617.55, 1812.49)),
    (20, (2606.84, 1768.03)),
]
CONTOUR1 = [
    (31, (2660.20, 1800.55)),
    (32, (2678.71, 1803.38)),
    (33, (2675.64, 1823.12)),
    (34, (2657.09, 1820.27)),
]

FULL = 1296000.0


def direction(p, q):
    """Direction angle from p to q in seconds of arc, 0..1296000."""
    a = math.degrees(math.atan2(q[1] - p[1], q[0] - p[0])) * 3600.0
    return a % FULL


def distance(p, q):
    return math.hypot(q[0] - p[0], q[1] - p[1])


def left_angle(back, at, fore):
    """Angle at `at`, clockwise from the back-sight to the fore-sight, seconds."""
    return (direction(at, fore) - direction(at, back)) % FULL


def measured_angle(true_seconds, error_seconds):
    s = int(round(true_seconds + random.uniform(-error_seconds, error_seconds))) % 1296000
    return s // 3600, (s % 3600) // 60, s % 60


def measured_length(true_metres, error_metres):
    return round(true_metres + random.uniform(-error_metres, error_metres), 2)


def point_row(name, kind, gr, mn, sek, rast, par="", cont=""):
    return {
        "Nd": 1, "Nh": 1, "Name": name, "T": kind, "Cont": cont,
        "Gr": gr, "Mn": mn, "Sek": sek, "Rast": "" if rast is None else f"{rast:.2f}",
        "X": "", "Y": "", "Par": par, "Dangl": "", "Px": "", "Py": "", "Rline": "",
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    a, b, c, d = REFS["101"], REFS["102"], REFS["103"], REFS["104"]

    # The route: A, B, stations, C, D. Record i carries the angle measured at
    # the point before it and the length of the side arriving at it.
    route = [a, b] + [xy for _, xy in STATIONS] + [c, d]
    names = [n for n, _ in STATIONS] + [103, 104]
    rows = []
    for i, name in enumerate(names):
        back, at, fore = route[i], route[i + 1], route[i + 2]
        gr, mn, sek = measured_angle(left_angle(back, at, fore), 4.0)
        rast = None if name == 104 else measured_length(distance(at, fore), 0.03)
        rows.append(point_row(name, "t", gr, mn, sek, rast))

    # Hanging points: measured from the nearest station, the angle clockwise
    # from the back-sight (the traverse point before the station).
    station_xy = dict(STATIONS)
    prev_of = {1: b}
    for k in range(2, 6):
        prev_of[k] = station_xy[k - 1]
    for contour, points in (("", LEADING), ("1", CONTOUR1)):
        for name, xy in points:
            par = min(station_xy, key=lambda k: distance(station_xy[k], xy))
            at = station_xy[par]
            gr, mn, sek = measured_angle(left_angle(prev_of[par], at, xy), 3.0)
            rast = measured_length(distance(at, xy), 0.01)
            rows.append(point_row(name, "", gr, mn, sek, rast, par=par, cont=contour))

    fields = ["Nd", "Nh", "Name", "T", "Cont", "Gr", "Mn", "Sek", "Rast", "X", "Y", "Par",
              "Dangl", "Px", "Py", "Rline"]
    with open(os.path.join(out, "angle.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=fields, lineterminator="\n")
        w.writeheader()
        w.writerows(rows)

    with open(os.path.join(out, "kroki.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["Name", "X", "Y"])
        for name, (x, y) in REFS.items():
            w.writerow([name, f"{x:.3f}", f"{y:.3f}"])

    gran = ("От т.11 до т.13 - земли Сидорова А.В.\n"
            "От т.13 до т.16 - ул. Садовая\n"
            "От т.16 до т.19 - земли общего пользования\n"
            "От т.19 до т.11 - земли Морозовой Т.С.")
    with open(os.path.join(out, "angle_2.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["Nd", "Nh", "Zem_p", "N_uch", "Adr", "Gran", "Ish1", "Ish2", "Prov",
                    "Xa", "Ya", "Xb", "Yb"])
        w.writerow([1, 1, "Иванов Сергей П.", "47", "пос. Сосновка, ул. Садовая, д. 14", gran,
                    "101", "102", "Петров А.Н.", f"{a[0]:.3f}", f"{a[1]:.3f}",
                    f"{b[0]:.3f}", f"{b[1]:.3f}"])

    od = ["Кузнецова Е.А.",
          "Комитет по земельным ресурсам и землеустройству Сосновского района",
          "Председатель комитета",
          "Смирнов В.Н."]
    with open(os.path.join(out, "od.ini"), "wb") as f:
        f.write("".join(line + "\r\n" for line in od).encode("cp1251"))


if __name__ == "__main__":
    main()
