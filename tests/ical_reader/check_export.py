#!/usr/bin/python3
"""Reads the planner's iCalendar export with an independent reader (the
icalendar package, its recurrences through dateutil) and checks every event
and the dates of every RRULE for a year against the planner's own.
Usage: check_export.py WRITE_EXPORT WORKDIR"""
import datetime
import os
import subprocess
import sys

import icalendar
from dateutil import rrule as du


def main():
    writer, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    ics = os.path.join(work, "export.ics")
    dates = os.path.join(work, "export.dates")
    subprocess.run([writer, ics, dates], check=True)
    expected = {}
    for line in open(dates, encoding="utf-8"):
        uid, *rest = line.split()
        expected[uid] = None if rest == ["-"] else rest
    cal = icalendar.Calendar.from_ical(open(ics, "rb").read())
    failures = []
    seen = set()
    for event in cal.walk("VEVENT"):
        uid = str(event["UID"])
        seen.add(uid)
        start = event["DTSTART"].dt
        if not str(event.get("SUMMARY", "")).startswith("Regel "):
            failures.append(f"{uid}: SUMMARY {event.get('SUMMARY')!r}")
        if isinstance(start, datetime.datetime) and start.tzinfo is None:
            failures.append(f"{uid}: DTSTART without zone")
        if "DURATION" not in event:
            failures.append(f"{uid}: no DURATION")
        want = expected.get(uid, "missing")
        if want == "missing":
            failures.append(f"{uid}: not among the planner's events")
            continue
        rule = event.get("RRULE")
        if want is None:
            if rule is not None:
                failures.append(f"{uid}: RRULE where the planner has none")
            continue
        if rule is None:
            failures.append(f"{uid}: no RRULE")
            continue
        first = start if isinstance(start, datetime.datetime) else \
            datetime.datetime(start.year, start.month, start.day)
        first = first.replace(tzinfo=None)
        got = du.rrulestr(rule.to_ical().decode(), dtstart=first)
        year = got.between(first, first + datetime.timedelta(days=365), inc=True)
        got_dates = [d.strftime("%Y%m%d") for d in year]
        if got_dates != want:
            failures.append(f"{uid}: {rule.to_ical().decode()}\n  reader:  {got_dates}\n"
                            f"  planner: {want}")
    for uid in expected:
        if uid not in seen:
            failures.append(f"{uid}: missing from the file")
    for f in failures:
        print(f)
    print(f"{len(seen)} events read, {sum(1 for v in expected.values() if v)} RRULEs compared")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
