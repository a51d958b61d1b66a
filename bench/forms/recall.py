#!/usr/bin/env python3
# Recall and precision of the option "all forms" over a dictionary, against the forms listed
# by hand in words.txt: an entry is relevant when its idiom holds a listed form as a word (a
# run of letters). Usage: recall.py PLINOR-LOOKUP TABLE PASSWORD-FILE WORDS CSV
import csv, re, subprocess, sys
lookup, table, password, words_file, csv_file = sys.argv[1:6]
entries = [r[0] for r in list(csv.reader(open(csv_file, encoding="utf-8")))[1:]]
run = re.compile(r"[^\W\d_]+|\d+")
tot_rel = tot_ret = tot_hit = 0
for line in open(words_file, encoding="utf-8"):
    if line.startswith("#") or ":" not in line:
        continue
    base, forms = line.split(":")
    forms = {f.upper() for f in forms.split()}
    relevant = {e for e in entries if forms & {w.upper() for w in run.findall(e)}}
    out = subprocess.run([lookup, "--forms", "--words", "--table", table, "--password-file", password, base.strip()],
                         capture_output=True, text=True).stdout
    retrieved = {l.split("\t")[0] for l in out.splitlines() if l}
    hit = relevant & retrieved
    tot_rel += len(relevant); tot_ret += len(retrieved); tot_hit += len(hit)
    r = len(hit) / len(relevant) if relevant else 1
    p = len(hit) / len(retrieved) if retrieved else 1
    print(f"{base:12} relevant {len(relevant):3} found {len(retrieved):3} recall {r:5.1%} precision {p:5.1%}")
    for e in sorted(relevant - retrieved)[:6]: print("    missed:", e)
    for e in sorted(retrieved - relevant)[:6]: print("    extra: ", e)
print(f"TOTAL relevant {tot_rel} found {tot_ret} recall {tot_hit/tot_rel:.1%} precision {tot_hit/tot_ret:.1%}")
