#!/usr/bin/python3
"""Makes the five map pictures and the six outline files shipped in data/ from Natural Earth.

Usage: tools/mapdata/setup.sh; /usr/bin/python3 tools/mapdata/make_map_data.py [data folder]

Source: the Natural Earth 10m shapefiles that Debian's libmagics++-data package carries. The
package is fetched with `apt-get download` into cache/ (not installed) and unpacked with
dpkg-deb -x. Every shapefile is read shape by shape through its index (.shx): the boundary
layer of the package cannot be read front to back.

Pictures (8-bit BMP): plain equirectangular. Pixel column i covers the longitudes from
InitLong + i * (EndLong - InitLong) / width to the next column, row j likewise the latitudes
from InitLat down, so the bounds lie on the outer pixel edges and a position at (lon, lat) is
on pixel (floor(x / 10), floor(y / 10)) of the map windows' linear mapping to x, y units.

Outlines (.pnt): 6-byte little-endian records Code, Lat, Long (16-bit signed); positions in
whole minutes of arc; Code 1001 starts a line, 1 continues it. Consecutive points that round
to the same minute are written once.

Re-running gives byte-identical files.
"""

import logging
import math
import pathlib
import struct
import subprocess
import sys

try:
    import shapefile
    from PIL import Image, ImageDraw
    from shapely.geometry import Polygon
except ImportError:  # an interpreter outside the system one: use Debian's modules
    sys.path.append("/usr/lib/python3/dist-packages")
    import shapefile
    from PIL import Image, ImageDraw
    from shapely.geometry import Polygon

HERE = pathlib.Path(__file__).resolve().parent
CACHE = HERE / "cache"
PACKAGE = "libmagics++-data"
LAYERS = "usr/share/magics/10m"

# Number, picture file, width x height in pixels (ScaleWidth / 10 x ScaleHeight / 10),
# InitLat, InitLong, EndLat, EndLong in tenths of a degree; then what the picture shows besides
# land, sea, coast, borders and lakes: state lines or not, rivers up to which Natural Earth rank
# (0 the largest). The outline files hold everything.
MAPS = [
    (1, "Italy.bmp", 648, 362, 475, 15, 340, 242, True, 10),
    (2, "Europe.bmp", 581, 531, 715, -130, 324, 285, False, 5),
    (3, "World.bmp", 721, 407, 918, -1592, -1008, 1648, False, 2),
    (4, "Usa.bmp", 640, 480, 593, -1289, 136, -708, True, 5),
    (5, "GB.bmp", 613, 473, 603, -114, 489, 30, False, 10),
]

# Palette: dark, so that white labels and the red, blue and green markers stay readable.
SEA = (22, 34, 52)
LAND = (50, 54, 46)
COAST = (120, 150, 120)
COUNTRY = (150, 132, 104)
STATE = (86, 86, 78)
LAKE = (34, 58, 88)
RIVER = (52, 84, 120)
NEUTRAL = (40, 40, 40)
PALETTE = [SEA, LAND, COAST, COUNTRY, STATE, LAKE, RIVER, NEUTRAL]

START, CONTINUE = 1001, 1
# Land polygons of at least this many square kilometres go to Coast.pnt, smaller ones to
# Island.pnt (Great Britain and Ireland are coast, Sicily and Sardinia islands).
COAST_AREA_KM2 = 50000.0
EARTH_KM_PER_DEGREE = 111.195
MAX_STATE_LINE_DENSITY = 6.0

# The United Kingdom's admin-1 lines are its council areas. The lines between England, Scotland
# and Wales are not among them (the Solway-Kielder stretch and most of the Welsh border are
# missing), so its units cannot be grouped into its four nations: its admin-1 lines are left
# out and only its land border with Ireland (admin-0) is drawn.
LEFT_OUT_STATES = {"GBR"}


def unpacked():
    """Folder of the unpacked shapefiles, downloading and unpacking the package when needed."""
    target = CACHE / "package"
    layers = target / LAYERS
    if layers.is_dir():
        return layers
    CACHE.mkdir(exist_ok=True)
    debs = sorted(CACHE.glob(PACKAGE + "_*.deb"))
    if not debs:
        subprocess.run(["apt-get", "download", PACKAGE], cwd=CACHE, check=True)
        debs = sorted(CACHE.glob(PACKAGE + "_*.deb"))
    subprocess.run(["dpkg-deb", "-x", str(debs[-1]), str(target)], check=True)
    return layers


def package_version():
    debs = sorted(CACHE.glob(PACKAGE + "_*.deb"))
    return debs[-1].name.split("_")[1] if debs else "unknown"


def read_layer(layers, name):
    """(record, geometry) pairs of one shapefile, read through its index."""
    # Two tiny land islands are wound like holes with no ring around them; the reader makes
    # them outer rings, which is what they are, and says so on every run.
    logging.getLogger("shapefile").setLevel(logging.ERROR)
    reader = shapefile.Reader(str(layers / name), encoding="latin-1")
    fields = [field[0] for field in reader.fields[1:]]
    items = []
    for index in range(len(reader)):
        shape = reader.shape(index)
        if shape.shapeType == shapefile.NULL:
            continue
        record = dict(zip(fields, reader.record(index)))
        items.append((record, shape.__geo_interface__))
    return items


def polygons_of(geometry):
    """Polygons of a GeoJSON-like geometry as lists of rings (exterior first)."""
    if geometry["type"] == "Polygon":
        return [[list(ring) for ring in geometry["coordinates"]]]
    if geometry["type"] == "MultiPolygon":
        return [[list(ring) for ring in polygon] for polygon in geometry["coordinates"]]
    return []


def lines_of(geometry):
    if geometry["type"] == "LineString":
        return [list(geometry["coordinates"])]
    if geometry["type"] == "MultiLineString":
        return [list(line) for line in geometry["coordinates"]]
    return []


def without_lake_holes(land, lakes):
    """Land polygons without the holes that the lake layer fills: lakes are drawn and
    written as lakes, not as coast. Holes that no lake fills (the Caspian Sea) stay."""
    lake_shapes = [(box_of(polygon[0]), Polygon(polygon[0], polygon[1:]).buffer(0))
                   for polygon in lakes]
    kept = []
    for polygon in land:
        holes = []
        for hole in polygon[1:]:
            inside = Polygon(hole).representative_point()
            filled = any(box[0] <= inside.x <= box[2] and box[1] <= inside.y <= box[3]
                         and shape.contains(inside) for box, shape in lake_shapes)
            if not filled:
                holes.append(hole)
        kept.append([polygon[0]] + holes)
    return kept


def too_dense(lines):
    """A country whose admin-1 lines are as dense as municipal borders (Slovenia, North
    Macedonia, Malta): they would fill its area on every map, so they are left out. The measure
    is degrees of line per square degree of the lines' box; a grid of units d degrees wide
    gives about 2 / d."""
    points = [point for line in lines for point in line]
    west, south, east, north = box_of(points)
    area = max((east - west) * (north - south), 0.01)
    length = sum(math.dist(a, b) for line in lines for a, b in zip(line, line[1:]))
    return length / area > MAX_STATE_LINE_DENSITY


def ring_area_km2(ring):
    """Area of a ring on the sphere, in the small-area approximation."""
    total = 0.0
    for (x0, y0), (x1, y1) in zip(ring, ring[1:] + ring[:1]):
        total += x0 * y1 - x1 * y0
    mean_lat = sum(y for _, y in ring) / len(ring)
    return abs(total) / 2.0 * EARTH_KM_PER_DEGREE ** 2 * math.cos(math.radians(mean_lat))


def coast_pieces(ring):
    """A land ring without its edges along the date line and the South Pole, which no map
    shows as coast."""
    pieces, current = [], []
    for a, b in zip(ring, ring[1:]):
        artificial = ((abs(a[0]) >= 179.9999 and abs(b[0]) >= 179.9999 and a[0] == b[0])
                      or (a[1] <= -89.9999 and b[1] <= -89.9999))
        if artificial:
            if len(current) > 1:
                pieces.append(current)
            current = []
        else:
            if not current:
                current = [a]
            current.append(b)
    if len(current) > 1:
        pieces.append(current)
    return pieces


def in_minutes(line):
    """A line in whole minutes of arc (lat, lon), consecutive repeats written once."""
    out = []
    for lon, lat in line:
        point = (int(round(lat * 60.0)), int(round(lon * 60.0)))
        if not out or out[-1] != point:
            out.append(point)
    return out


def write_outline(path, lines):
    chunks = []
    for line in lines:
        for index, (lat, lon) in enumerate(line):
            chunks.append(struct.pack("<hhh", START if index == 0 else CONTINUE, lat, lon))
    path.write_bytes(b"".join(chunks))
    return len(chunks)


def pixel_xy(bounds, width, height):
    init_lat, init_long, end_lat, end_long = (value / 10.0 for value in bounds)

    def to_pixel(lon, lat):
        # PIL puts pixel i's centre at i: shift the edge-based position by half a pixel.
        x = (lon - init_long) / (end_long - init_long) * width - 0.5
        y = (lat - init_lat) / (end_lat - init_lat) * height - 0.5
        return (x, y)
    return to_pixel


def overlaps(ring_box, view):
    return not (ring_box[2] < view[0] or ring_box[0] > view[2]
                or ring_box[3] < view[1] or ring_box[1] > view[3])


def box_of(ring):
    xs = [x for x, _ in ring]
    ys = [y for _, y in ring]
    return (min(xs), min(ys), max(xs), max(ys))


def fill_polygons(image, polygons, to_pixel, view, inside):
    """Fills polygons with holes: each polygon with holes is drawn on its own mask."""
    draw = ImageDraw.Draw(image)
    width, height = image.size
    for polygon in polygons:
        if not overlaps(box_of(polygon[0]), view):
            continue
        outline = [to_pixel(x, y) for x, y in polygon[0]]
        holes = [[to_pixel(x, y) for x, y in ring] for ring in polygon[1:]
                 if overlaps(box_of(ring), view)]
        if not holes:
            draw.polygon(outline, fill=inside)
            continue
        mask = Image.new("1", (width, height), 0)
        mask_draw = ImageDraw.Draw(mask)
        mask_draw.polygon(outline, fill=1)
        for hole in holes:
            mask_draw.polygon(hole, fill=0)
        image.paste(inside, mask=mask)


def draw_lines(image, lines, to_pixel, view, colour):
    draw = ImageDraw.Draw(image)
    for line in lines:
        if len(line) < 2 or not overlaps(box_of(line), view):
            continue
        draw.line([to_pixel(x, y) for x, y in line], fill=colour, width=1)


def minute_line(line):
    """A minute line back in degrees (lon, lat), as the outline files hold it."""
    return [(lon / 60.0, lat / 60.0) for lat, lon in line]


def make_picture(path, bounds, width, height, layers, with_states, river_rank):
    init_lat, init_long, end_lat, end_long = (value / 10.0 for value in bounds)
    margin = 1.0
    view = (min(init_long, end_long) - margin, min(init_lat, end_lat) - margin,
            max(init_long, end_long) + margin, max(init_lat, end_lat) + margin)
    to_pixel = pixel_xy(bounds, width, height)
    image = Image.new("P", (width, height), 0)
    flat = [component for colour in PALETTE for component in colour]
    image.putpalette(flat + [0] * (768 - len(flat)))
    index = {colour: position for position, colour in enumerate(PALETTE)}
    fill_polygons(image, layers["land"], to_pixel, view, index[LAND])
    fill_polygons(image, layers["lakes"], to_pixel, view, index[LAKE])
    rivers = [line for line, rank in layers["river_lines"] if rank <= river_rank]
    draw_lines(image, rivers, to_pixel, view, index[RIVER])
    if with_states:
        draw_lines(image, layers["state_lines"], to_pixel, view, index[STATE])
    draw_lines(image, layers["lake_lines"], to_pixel, view, index[LAKE])
    draw_lines(image, layers["country_lines"], to_pixel, view, index[COUNTRY])
    draw_lines(image, layers["coast_lines"], to_pixel, view, index[COAST])
    # Rows wholly beyond a pole.
    draw = ImageDraw.Draw(image)
    for row in range(height):
        top = init_lat + (end_lat - init_lat) * row / height
        bottom = init_lat + (end_lat - init_lat) * (row + 1) / height
        if min(top, bottom) >= 90.0 or max(top, bottom) <= -90.0:
            draw.line([(0, row), (width - 1, row)], fill=index[NEUTRAL])
    image.save(path, format="BMP")


def main():
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent.parent / "data"
    source = unpacked()

    land = []
    for _, geometry in read_layer(source, "ne_10m_land"):
        land.extend(polygons_of(geometry))
    lakes = []
    for record, geometry in read_layer(source, "ne_10m_ocean"):
        if record["featurec_2"] in ("Lake", "Reservoir", "Alkaline Lake"):
            lakes.extend(polygons_of(geometry))
    countries = []
    for _, geometry in read_layer(source, "ne_10m_admin_0_boundary_lines_land"):
        countries.extend(lines_of(geometry))
    by_country = {}
    for record, geometry in read_layer(source, "ne_10m_admin_1_states_provinces_lines"):
        by_country.setdefault(record["adm0_a3"], []).extend(lines_of(geometry))
    states = []
    for country in sorted(by_country):
        if country not in LEFT_OUT_STATES and not too_dense(by_country[country]):
            states.extend(by_country[country])
    rivers, river_ranks = [], {}
    for record, geometry in read_layer(source, "ne_10m_rivers_lake_centerlines"):
        if record["featurecla"] == "River":
            for line in lines_of(geometry):
                rivers.append(line)
                river_ranks[id(line)] = record["scalerank"]

    land = without_lake_holes(land, lakes)

    coast, island = [], []
    for polygon in land:
        target = coast if ring_area_km2(polygon[0]) >= COAST_AREA_KM2 else island
        for ring in polygon:
            target.extend(coast_pieces(ring))
    lake_rings = [ring for polygon in lakes for ring in polygon]

    outlines = {
        "Coast.pnt": coast, "Island.pnt": island, "Country.pnt": countries,
        "State.pnt": states, "Lake.pnt": lake_rings, "River.pnt": rivers,
    }
    in_files = {}
    for name, lines in outlines.items():
        kept = [(line, in_minutes(line)) for line in lines]
        kept = [(line, minutes) for line, minutes in kept if len(minutes) > 1]
        count = write_outline(data / name, [minutes for _, minutes in kept])
        in_files[name] = [(minute_line(minutes), river_ranks.get(id(line), 0))
                          for line, minutes in kept]
        print(f"{name}: {len(kept)} lines, {count} records, {count * 6} bytes")

    def plain(name):
        return [line for line, _ in in_files[name]]
    layers = {
        "land": land, "lakes": lakes,
        "coast_lines": plain("Coast.pnt") + plain("Island.pnt"),
        "country_lines": plain("Country.pnt"), "state_lines": plain("State.pnt"),
        "lake_lines": plain("Lake.pnt"), "river_lines": in_files["River.pnt"],
    }
    for _, name, width, height, *rest in MAPS:
        bounds, with_states, river_rank = rest[:4], rest[4], rest[5]
        make_picture(data / name, bounds, width, height, layers, with_states, river_rank)
        print(f"{name}: {width} x {height}")
    print(f"source: {PACKAGE} {package_version()}")


if __name__ == "__main__":
    main()
