#!/usr/bin/env python3
"""Makes the two station lists shipped in data/ from public station data in Debian packages.

  WMOStations.txt   WMO-keyed lines  bb;sss;CCCC;name;state;country;region;lat;long;ualat;ualong;ht;uaht;
                    from NOAA's nsd_bbsss.txt as the fldigi package carries it, with
                    positions at full width (DD-MM[-SS]H, DDD-MM[-SS]H)
  ICAOStations.txt  ICAO-keyed lines CCCC;--;---;name;state;country;region;lat;long;;;;;
                    for the indicators that the WMO-keyed list does not hold: those of
                    weather-util-data's stations file, then those of libgweather-4-common's
                    locations, then the METAR stations of flightgear-data-base (positions
                    from its airport file)

The packages are fetched with `apt-get download` into cache/ (not installed) and unpacked
with dpkg-deb -x. Re-running gives the same files. Lines end in CR LF.
"""

import collections
import configparser
import gzip
import math
import pathlib
import re
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
CACHE = HERE / "cache"
DATA = HERE.parent.parent / "data"
# Country codes that the stations file writes in place of a name, with the names the WMO-keyed
# list uses.
COUNTRY_CODES = {"AM": "Armenia", "AU": "Australia", "BT": "Bhutan", "CA": "Canada", "CN": "China",
                 "KG": "Kyrgyzstan", "LV": "Latvia", "MD": "Moldova", "MN": "Mongolia",
                 "MS": "Montserrat", "RU": "Russia", "TC": "Turks and Caicos Islands",
                 "US": "United States", "XK": "Kosovo"}
PACKAGES = {"fldigi": "usr/share/fldigi/nsd_bbsss.txt",
            "weather-util-data": "usr/share/weather-util/stations.gz",
            "libgweather-4-common": "usr/share/libgweather-4/Locations.xml",
            "flightgear-data-base": "usr/share/games/flightgear/Airports"}
# Members of the (large) flightgear package that are unpacked; nothing else is.
FLIGHTGEAR_MEMBERS = ["./usr/share/games/flightgear/Airports/apt.dat.gz",
                      "./usr/share/games/flightgear/Airports/metar.dat.gz"]


def unpacked(package, member):
    """Path of member inside the package, downloading and unpacking it when needed."""
    target = CACHE / package
    path = target / member
    if path.exists():
        return path
    CACHE.mkdir(exist_ok=True)
    debs = sorted(CACHE.glob(package + "_*.deb"))
    if not debs:
        subprocess.run(["apt-get", "download", package], cwd=CACHE, check=True)
        debs = sorted(CACHE.glob(package + "_*.deb"))
    if package == "flightgear-data-base":
        target.mkdir(exist_ok=True)
        tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", str(debs[-1])], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", str(target)] + FLIGHTGEAR_MEMBERS, stdin=tar.stdout, check=True)
        tar.wait()
    else:
        subprocess.run(["dpkg-deb", "-x", str(debs[-1]), str(target)], check=True)
    return path


def clean(text):
    """A field never holds the list's separator or a line end."""
    return text.replace(";", ",").replace("\r", " ").replace("\n", " ").strip()


def position(radians, hemispheres, degree_digits):
    """A position in radians as DD-MMH or DDD-MMH."""
    value = math.degrees(radians)
    minutes = round(abs(value) * 60)
    degrees, minutes = divmod(minutes, 60)
    letter = hemispheres[0] if value >= 0 else hemispheres[1]
    return f"{degrees:0{degree_digits}d}-{minutes:02d}{letter}"


# A position of the WMO-keyed list: degrees, minutes, maybe seconds and the hemisphere,
# e.g. "7-18S", "72-24E" or "084-14-3W".
LIST_POSITION = re.compile(r"(\d{1,3})-(\d{2})(?:-(\d{1,2}))?([NSEW])")


def full_width(field, degree_digits):
    """A list position with every part at its full width: "7-18S" becomes "07-18S" and
    "084-14-3W" "084-14-03W". Anything else is kept as it is."""
    match = LIST_POSITION.fullmatch(field)
    if not match or len(match[1]) > degree_digits:
        return field
    degrees, minutes, seconds, letter = match.groups()
    text = f"{int(degrees):0{degree_digits}d}-{minutes}"
    if seconds is not None:
        text += f"-{int(seconds):02d}"
    return text + letter


def wmo_lines(path):
    """The stations file's lines, with the four positions at full width (the list has a few
    with fewer degree or second digits)."""
    lines = []
    for raw in path.read_bytes().decode("latin-1").splitlines():
        if raw.strip():
            fields = raw.rstrip().split(";")
            for index, degree_digits in ((7, 2), (8, 3), (9, 2), (10, 3)):
                if index < len(fields):
                    fields[index] = full_width(fields[index], degree_digits)
            lines.append(";".join(fields))
    return lines


class Places:
    """Countries, regions and the country of each indicator prefix, from the WMO-keyed list."""

    def __init__(self, wmo):
        self.known = set()
        self.region_of = collections.defaultdict(collections.Counter)
        self.country_of_prefix = collections.defaultdict(collections.Counter)
        for line in wmo:
            fields = line.split(";")
            icao, country, region = fields[2], fields[5], fields[6]
            self.region_of[country][region] += 1
            if icao != "----":
                self.known.add(icao)
                self.country_of_prefix[icao[:2]][country] += 1
        self.countries = set(self.region_of)
        self.by_name = {name.lower(): name for name in self.countries}

    def country(self, icao, name=""):
        """The list's name of a country, else the country of the indicator's prefix."""
        country = COUNTRY_CODES.get(name, self.by_name.get(name.lower(), name))
        if country not in self.countries and country not in COUNTRY_CODES.values():
            prefix = self.country_of_prefix.get(icao[:2])
            if prefix:
                country = prefix.most_common(1)[0][0]
            elif icao[0] == "K":
                country = "United States"
        return country

    def line(self, icao, name, state, country, lat, lon):
        region = self.region_of[country].most_common(1)[0][0] if country in self.region_of else ""
        return ";".join([icao, "--", "---", clean(name)[:75], state, clean(country), region,
                         position(math.radians(lat), "NS", 2), position(math.radians(lon), "EW", 3),
                         "", "", "", "", ""])


def is_indicator(icao):
    return len(icao) == 4 and icao.isalnum() and icao.isupper() and icao[0].isalpha()


def gweather_lines(path, places, known):
    """Weather stations of libgweather's locations: indicator, name, country, position."""
    import xml.etree.ElementTree as ElementTree
    lines = []
    root = ElementTree.parse(path).getroot()

    def walk(node, country):
        if node.tag == "country":
            country = node.findtext("name", country)
        if node.tag == "location":
            icao = (node.findtext("code") or "").strip()
            coordinates = (node.findtext("coordinates") or "").split()
            if is_indicator(icao) and icao not in known and len(coordinates) == 2:
                known.add(icao)
                lat, lon = (float(value) for value in coordinates)
                name = node.findtext("name") or icao
                lines.append((icao, places.line(icao, name, "", places.country(icao, country), lat, lon)))
        for child in node:
            walk(child, country)

    walk(root, "")
    return [line for _, line in sorted(lines)]


def flightgear_lines(folder, places, known):
    """METAR stations of FlightGear's list, placed at the first runway or helipad end of the
    airport file (rows 1, 16 and 17 open an airport; 100, 101 and 102 give positions)."""
    with gzip.open(folder / "metar.dat.gz", "rt", encoding="latin-1") as stream:
        wanted = {line.strip() for line in stream if is_indicator(line.strip())} - known
    lines = []
    current = None
    with gzip.open(folder / "apt.dat.gz", "rt", encoding="latin-1") as stream:
        for raw in stream:
            fields = raw.split()
            if not fields:
                continue
            code = fields[0]
            if code in ("1", "16", "17"):
                current = None
                if len(fields) >= 5 and fields[4] in wanted:
                    current = (fields[4], " ".join(fields[5:]).title())
                continue
            if current is None or code not in ("100", "101", "102"):
                continue
            try:
                if code == "100":
                    lat, lon = float(fields[9]), float(fields[10])
                elif code == "101":
                    lat, lon = float(fields[4]), float(fields[5])
                else:
                    lat, lon = float(fields[2]), float(fields[3])
            except (IndexError, ValueError):
                continue
            icao, name = current
            current = None
            if icao in known:
                continue
            known.add(icao)
            lines.append((icao, places.line(icao, name, "", places.country(icao), lat, lon)))
    return [line for _, line in sorted(lines)]


def icao_lines(path, wmo):
    known = set()
    region_of = collections.defaultdict(collections.Counter)
    country_of_prefix = collections.defaultdict(collections.Counter)
    for line in wmo:
        fields = line.split(";")
        icao, country, region = fields[2], fields[5], fields[6]
        region_of[country][region] += 1
        if icao != "----":
            known.add(icao)
            country_of_prefix[icao[:2]][country] += 1
    countries = set(region_of)
    by_name = {name.lower(): name for name in countries}

    parser = configparser.ConfigParser(interpolation=None)
    with gzip.open(path, "rt", encoding="utf-8") as stream:
        parser.read_file(stream)

    lines = []
    for section in sorted(parser.sections()):
        icao = section.upper()
        entry = parser[section]
        location = entry.get("location", "None")
        description = entry.get("description", "")
        if (len(icao) != 4 or not icao.isalnum() or icao in known or location == "None"
                or description.startswith("unknown station")):
            continue
        parts = [part.strip() for part in description.split(",")]
        country = parts.pop() if len(parts) > 1 else ""
        country = COUNTRY_CODES.get(country, by_name.get(country.lower(), country))
        if country not in countries and country not in COUNTRY_CODES.values():
            prefix = country_of_prefix.get(icao[:2])
            if prefix:
                country = prefix.most_common(1)[0][0]
            elif icao[0] == "K":
                country = "United States"
        state = ""
        if len(parts) > 1 and len(parts[-1]) == 2 and parts[-1].isupper():
            state = parts.pop()
        name = clean(", ".join(parts))[:75]
        region = region_of[country].most_common(1)[0][0] if country in region_of else ""
        lat, lon = (float(value) for value in location.strip("()").split(","))
        lines.append(";".join([icao, "--", "---", name, state, clean(country), region,
                               position(lat, "NS", 2), position(lon, "EW", 3),
                               "", "", "", "", ""]))
    return lines


def plain_country(country):
    """The country filter separates names by commas: "Bahamas, The" becomes "The Bahamas"."""
    head, comma, tail = country.partition(",")
    if not comma:
        return country
    tail = plain_country(tail).strip()
    return f"{tail} {head.strip()}".strip() if tail else head.strip()


def with_plain_country(line):
    fields = line.split(";")
    if len(fields) > 5:
        fields[5] = plain_country(fields[5])
    return ";".join(fields)


def write(name, lines):
    lines = [with_plain_country(line) for line in lines]
    (DATA / name).write_bytes("".join(line + "\r\n" for line in lines).encode("utf-8"))
    print(f"{name}: {len(lines)} stations")


def main():
    wmo = wmo_lines(unpacked("fldigi", PACKAGES["fldigi"]))
    icao = icao_lines(unpacked("weather-util-data", PACKAGES["weather-util-data"]), wmo)
    places = Places(wmo)
    known = places.known | {line.split(";")[0] for line in icao}
    icao += gweather_lines(unpacked("libgweather-4-common", PACKAGES["libgweather-4-common"]), places, known)
    # The airport file names the member to unpack.
    unpacked("flightgear-data-base", PACKAGES["flightgear-data-base"] + "/apt.dat.gz")
    icao += flightgear_lines(CACHE / "flightgear-data-base" / PACKAGES["flightgear-data-base"], places, known)
    write("WMOStations.txt", wmo)
    write("ICAOStations.txt", icao)
    return 0


if __name__ == "__main__":
    sys.exit(main())
