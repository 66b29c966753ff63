#!/usr/bin/env python3
"""Reads a guide log back with Python's csv module, as a user studying the
night would, and checks its shape: every record has the fields its kind
has, the frames of each run are numbered 1, 2, 3, ... with one line each,
and each run's summary counts its frames. Prints one line per record
(run, frame, event or summary) for the caller to check the order; exits 1
with the reason when the log is malformed."""

import csv
import sys

FIELDS = {"run": 4, "setting": 3, "columns": 13, "frame": 13, "summary": 12}


def main(path):
    runs = 0
    frames_in_run = 0
    with open(path, newline="") as log:
        for number, record in enumerate(csv.reader(log), start=1):
            kind = record[0] if record else ""
            expected = FIELDS.get(kind)
            if kind == "event":
                if len(record) not in (3, 4):
                    sys.exit(f"line {number}: an event has 3 or 4 fields, not {len(record)}")
            elif expected is None:
                sys.exit(f"line {number}: unknown record kind {kind!r}")
            elif len(record) != expected:
                sys.exit(f"line {number}: a {kind} record has {expected} fields, not {len(record)}")
            if kind == "run":
                runs += 1
                frames_in_run = 0
                print(f"run {record[3]}")
            elif kind == "frame":
                frames_in_run += 1
                if int(record[2]) != frames_in_run:
                    sys.exit(f"line {number}: frame {record[2]} where frame {frames_in_run} was due")
                float(record[3]), float(record[4]), float(record[5]), float(record[6])
                print(f"frame {record[2]}")
            elif kind == "event":
                print(f"event {record[2]}" + (f" {record[3]}" if len(record) == 4 else ""))
            elif kind == "summary":
                if int(record[2]) > frames_in_run:
                    sys.exit(f"line {number}: the summary counts {record[2]} frames of {frames_in_run}")
                print(f"summary {record[2]}")
    if runs == 0:
        sys.exit("no run in the log")


if __name__ == "__main__":
    main(sys.argv[1])
