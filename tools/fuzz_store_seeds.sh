#!/usr/bin/env bash
# Writes the store target's seeds with the sqlite3 shell: small stores in the game's own schema whose rows
# hold every kind the row decoder must tell apart: floats, text, NULL, blobs, and numbers out of range.
#   tools/fuzz_store_seeds.sh        (re)writes fuzz/corpus/store_file/*.db but won_level1.db
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/fuzz/corpus/store_file"
make_store() {
  rm -f "$out/$1"
  sqlite3 "$out/$1" "PRAGMA page_size = 512; PRAGMA application_id = 1095979074; PRAGMA user_version = 1;
    CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)), value);
    $2"
}
make_store volumes_and_names.db "INSERT INTO prefs VALUES ('Music Volume', 1, 0.4), ('Sound Volume', 1, 0.25),
  ('GDPR', 2, 'Yes'), ('PlayFabID', 2, ''), ('_HighestLevel', 0, 13), ('_Score12', 0, 4200), ('_Stars12', 0, 3);"
make_store odd_rows.db "INSERT INTO prefs VALUES ('Music Volume', 1, NULL), ('Sound Volume', 1, 1e300),
  ('_Score7', 0, 1099511627776), ('_Stars7', 0, -2147483649), ('GDPR', 2, x'00ff'), ('_CurrentLevel', 0, '12'),
  ('Music Track', 0, 2.5), ('_HighestLevel', 1, 61.0), ('text float', 1, '0.5');"
make_store every_kind.db "INSERT INTO prefs VALUES ('i', 0, -2147483648), ('j', 0, 2147483647),
  ('f', 1, -3.4028234663852886e38), ('g', 1, 1.0e-45), ('s', 2, 'Ünïcødé ✓'), ('e', 2, ''), ('n', 2, NULL),
  ('z', 0, NULL);"
