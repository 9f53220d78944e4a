#!/usr/bin/env python3
"""Generates account/resources/data/country_calling_code.json.

Country names come from Debian's iso-codes package: the English names of
/usr/share/iso-codes/json/iso_3166-1.json and their translations in
/usr/share/locale/<lang>/LC_MESSAGES/iso_3166-1.mo. The common name is used
where ISO gives one ("Bolivia" rather than "Bolivia, Plurinational State of").

Calling codes are the ITU-T E.164 country codes per ISO 3166-1 alpha-2 region,
as carried by the libphonenumber metadata (release 8.12.57, Debian 12's
libphonenumber8). That metadata ships compiled into the library, not as data
files, so the table is kept below; `--verify` checks it against the installed
library through a throw-away C++ probe (needs g++ and libphonenumber-dev).

Territories without a calling code of their own (Antarctica, Bouvet Island,
Heard and McDonald Islands, the U.S. minor outlying islands, the French
Southern Territories, South Georgia, Pitcairn) are left out. Regions that
iso-codes does not list (Kosovo, Ascension, Tristan da Cunha) are left out too,
since they would have no translated names.

China comes first because the pages pick entry 0 by default; the rest follow
in the order of their English names.

Usage: gen_country_calling_codes.py [--output FILE] [--verify]
"""

import argparse
import gettext
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE_DIR = "/usr/share/locale"

# Output key -> gettext language of iso-codes (None: the English source text).
LANGUAGES = [
    ("nameCn", "zh_CN"),
    ("nameEn", None),
    ("nameJa", "ja"),
    ("nameFr", "fr"),
    ("nameES", "es"),
    ("namePt", "pt"),
    ("nameNl", "nl"),
    ("nameIt", "it"),
]

FIRST = "CN"

CALLING_CODES = {
    "AD": 376, "AE": 971, "AF": 93, "AG": 1, "AI": 1, "AL": 355, "AM": 374, "AO": 244,
    "AR": 54, "AS": 1, "AT": 43, "AU": 61, "AW": 297, "AX": 358, "AZ": 994,
    "BA": 387, "BB": 1, "BD": 880, "BE": 32, "BF": 226, "BG": 359, "BH": 973, "BI": 257,
    "BJ": 229, "BL": 590, "BM": 1, "BN": 673, "BO": 591, "BQ": 599, "BR": 55, "BS": 1,
    "BT": 975, "BW": 267, "BY": 375, "BZ": 501,
    "CA": 1, "CC": 61, "CD": 243, "CF": 236, "CG": 242, "CH": 41, "CI": 225, "CK": 682,
    "CL": 56, "CM": 237, "CN": 86, "CO": 57, "CR": 506, "CU": 53, "CV": 238, "CW": 599,
    "CX": 61, "CY": 357, "CZ": 420,
    "DE": 49, "DJ": 253, "DK": 45, "DM": 1, "DO": 1, "DZ": 213,
    "EC": 593, "EE": 372, "EG": 20, "EH": 212, "ER": 291, "ES": 34, "ET": 251,
    "FI": 358, "FJ": 679, "FK": 500, "FM": 691, "FO": 298, "FR": 33,
    "GA": 241, "GB": 44, "GD": 1, "GE": 995, "GF": 594, "GG": 44, "GH": 233, "GI": 350,
    "GL": 299, "GM": 220, "GN": 224, "GP": 590, "GQ": 240, "GR": 30, "GT": 502, "GU": 1,
    "GW": 245, "GY": 592,
    "HK": 852, "HN": 504, "HR": 385, "HT": 509, "HU": 36,
    "ID": 62, "IE": 353, "IL": 972, "IM": 44, "IN": 91, "IO": 246, "IQ": 964, "IR": 98,
    "IS": 354, "IT": 39,
    "JE": 44, "JM": 1, "JO": 962, "JP": 81,
    "KE": 254, "KG": 996, "KH": 855, "KI": 686, "KM": 269, "KN": 1, "KP": 850, "KR": 82,
    "KW": 965, "KY": 1, "KZ": 7,
    "LA": 856, "LB": 961, "LC": 1, "LI": 423, "LK": 94, "LR": 231, "LS": 266, "LT": 370,
    "LU": 352, "LV": 371, "LY": 218,
    "MA": 212, "MC": 377, "MD": 373, "ME": 382, "MF": 590, "MG": 261, "MH": 692, "MK": 389,
    "ML": 223, "MM": 95, "MN": 976, "MO": 853, "MP": 1, "MQ": 596, "MR": 222, "MS": 1,
    "MT": 356, "MU": 230, "MV": 960, "MW": 265, "MX": 52, "MY": 60, "MZ": 258,
    "NA": 264, "NC": 687, "NE": 227, "NF": 672, "NG": 234, "NI": 505, "NL": 31, "NO": 47,
    "NP": 977, "NR": 674, "NU": 683, "NZ": 64,
    "OM": 968,
    "PA": 507, "PE": 51, "PF": 689, "PG": 675, "PH": 63, "PK": 92, "PL": 48, "PM": 508,
    "PR": 1, "PS": 970, "PT": 351, "PW": 680, "PY": 595,
    "QA": 974,
    "RE": 262, "RO": 40, "RS": 381, "RU": 7, "RW": 250,
    "SA": 966, "SB": 677, "SC": 248, "SD": 249, "SE": 46, "SG": 65, "SH": 290, "SI": 386,
    "SJ": 47, "SK": 421, "SL": 232, "SM": 378, "SN": 221, "SO": 252, "SR": 597, "SS": 211,
    "ST": 239, "SV": 503, "SX": 1, "SY": 963, "SZ": 268,
    "TC": 1, "TD": 235, "TG": 228, "TH": 66, "TJ": 992, "TK": 690, "TL": 670, "TM": 993,
    "TN": 216, "TO": 676, "TR": 90, "TT": 1, "TV": 688, "TW": 886, "TZ": 255,
    "UA": 380, "UG": 256, "US": 1, "UY": 598, "UZ": 998,
    "VA": 39, "VC": 1, "VE": 58, "VG": 1, "VI": 1, "VN": 84, "VU": 678,
    "WF": 681, "WS": 685,
    "YE": 967, "YT": 262,
    "ZA": 27, "ZM": 260, "ZW": 263,
}

# Probe for --verify: prints "<region> <code>" for every region the library knows.
PROBE_SOURCE = r"""
#include <phonenumbers/phonenumberutil.h>
#include <iostream>
#include <set>
#include <string>
int main() {
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    util->GetSupportedRegions(&regions);
    for (const std::string& r : regions)
        std::cout << r << ' ' << util->GetCountryCodeForRegion(r) << '\n';
    return 0;
}
"""


def load_countries():
    with open(ISO_JSON, encoding="utf-8") as f:
        return json.load(f)["3166-1"]


def translators():
    result = {}
    for key, lang in LANGUAGES:
        if lang is None:
            result[key] = None
            continue
        try:
            result[key] = gettext.translation("iso_3166-1", localedir=LOCALE_DIR, languages=[lang])
        except OSError:
            sys.exit(f"no iso_3166-1 catalogue for {lang} under {LOCALE_DIR}")
    return result


def translated(translator, country):
    # A common name without a translation falls back to the translated formal name.
    for field in ("common_name", "name"):
        source = country.get(field)
        if not source:
            continue
        if translator is None:
            return source
        text = translator.gettext(source)
        if text != source or field == "name":
            return text
    return country["name"]


def sort_key(entry):
    folded = unicodedata.normalize("NFKD", entry["nameEn"])
    return "".join(c for c in folded if not unicodedata.combining(c)).casefold()


def build_table():
    countries = {c["alpha_2"]: c for c in load_countries()}
    unknown = sorted(set(CALLING_CODES) - set(countries))
    if unknown:
        sys.exit(f"calling codes for regions iso-codes does not list: {', '.join(unknown)}")
    tr = translators()
    entries = []
    for alpha2, number in CALLING_CODES.items():
        country = countries[alpha2]
        entry = {"code": alpha2, "no": str(number)}
        for key, _lang in LANGUAGES:
            entry[key] = translated(tr[key], country)
        entries.append(entry)
    first = [e for e in entries if e["code"] == FIRST]
    rest = sorted((e for e in entries if e["code"] != FIRST), key=sort_key)
    return first + rest


def verify():
    compiler = shutil.which("g++")
    if not compiler:
        sys.exit("--verify needs g++")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "probe.cpp")
        exe = os.path.join(tmp, "probe")
        with open(src, "w") as f:
            f.write(PROBE_SOURCE)
        subprocess.run([compiler, "-std=c++17", src, "-o", exe, "-lphonenumber"], check=True)
        out = subprocess.run([exe], check=True, capture_output=True, text=True).stdout
    library = {}
    for line in out.splitlines():
        region, code = line.split()
        library[region] = int(code)
    problems = []
    for region, code in sorted(CALLING_CODES.items()):
        if region not in library:
            problems.append(f"{region}: not known to libphonenumber")
        elif library[region] != code:
            problems.append(f"{region}: table {code}, libphonenumber {library[region]}")
    missing = sorted(set(library) - set(CALLING_CODES))
    for line in problems:
        print(line)
    print(f"libphonenumber regions not in the table: {', '.join(missing) or 'none'}")
    return not problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "account", "resources", "data", "country_calling_code.json")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=os.path.normpath(default_out))
    parser.add_argument("--verify", action="store_true",
                        help="compare the calling codes with the installed libphonenumber and stop")
    args = parser.parse_args()
    if args.verify:
        sys.exit(0 if verify() else 1)
    table = build_table()
    os.makedirs(os.path.dirname(args.output), exist_ok=True)
    with open(args.output, "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{len(table)} entries written to {args.output}")


if __name__ == "__main__":
    main()
