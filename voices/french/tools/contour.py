#!/usr/bin/env python3
"""Prints the pitch contour that a synthesizer interpolates from phoneme-file
text: for every vowel of each utterance, the vowel and the frequency (Hz) at
its middle, the pitch targets joined by straight lines in time.

    contour.py INVENTORY < phoneme-file text

INVENTORY names the vowels (attribute V). Reads Latin-1 text such as the
standard error of voxfront."""
import sys


def vowels(path):
    result = set()
    with open(path, encoding="latin-1") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 4 and not fields[0].startswith("##") and "V" in fields[3]:
                result.add(fields[0])
    return result


def frequency(points, t):
    if not points:
        return None
    if t <= points[0][0]:
        return points[0][1]
    for (t0, f0), (t1, f1) in zip(points, points[1:]):
        if t0 <= t <= t1:
            return f0 if t1 == t0 else f0 + (f1 - f0) * (t - t0) / (t1 - t0)
    return points[-1][1]


def report(target, records, vowel_set):
    time, points, middles = 0.0, [], []
    for name, duration, targets in records:
        for position, hz in targets:
            points.append((time + duration * position / 100.0, hz))
        if name in vowel_set:
            middles.append((name, time + duration / 2))
        time += duration
    print("%s\n  %s" % (target, "  ".join(
        "%s %.0f" % (name, frequency(points, t)) for name, t in middles)))


def main():
    vowel_set = vowels(sys.argv[1])
    target, records = None, []
    for line in sys.stdin.buffer.read().decode("latin-1").splitlines():
        if line.startswith("; Target "):
            target, records = line[len("; Target "):], []
        elif line == "#" and target is not None:
            report(target, records, vowel_set)
            target = None
        elif target is not None and line and not line.startswith(";"):
            fields = line.split(" ", 2)
            targets = []
            for pair in (fields[2] if len(fields) > 2 else "").split(")"):
                pair = pair.strip().lstrip("(")
                if pair:
                    p, f = pair.split(",")
                    targets.append((float(p), float(f)))
            records.append((fields[0], float(fields[1]), targets))


if __name__ == "__main__":
    main()
