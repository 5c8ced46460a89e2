-- Station database: station directory, ship call-sign ranges, decoded fronts and stored
-- download addresses. nimbrix-mkdb makes ICAOData.db from this script.
-- Texts compare case-insensitively (COLLATE NOCASE).

-- One row per line of the two station lists; a station in both lists has two rows.
CREATE TABLE MeteoStations (
    Station     TEXT COLLATE NOCASE,     -- station name, at most 75 characters
    State       TEXT COLLATE NOCASE,     -- state code of a United States station, 2 characters
    Country     TEXT COLLATE NOCASE,     -- at most 50 characters
    IcaoName    TEXT COLLATE NOCASE,     -- ICAO location indicator, 4 characters or empty
    WMOIndex    INTEGER,                 -- block * 1000 + station number, -1 when none
    WMORegion   TEXT COLLATE NOCASE,
    StationLat  TEXT COLLATE NOCASE,     -- "DD.MMH"
    StationLong TEXT COLLATE NOCASE,     -- "DDD.MMH" (or "DD.MMH")
    SensorLat   TEXT COLLATE NOCASE,     -- upper-air sensor position
    SensorLong  TEXT COLLATE NOCASE,
    StationHT   REAL,                    -- station height, Null when not given
    SensorHT    REAL                     -- upper-air sensor height, Null when not given
);
CREATE INDEX MeteoStationsWMOIndex ON MeteoStations (WMOIndex);
CREATE INDEX MeteoStationsIcaoName ON MeteoStations (IcaoName);
CREATE INDEX MeteoStationsStation ON MeteoStations (Station);
CREATE INDEX MeteoStationsCountry ON MeteoStations (Country);

-- Ship call-sign ranges: StartIndex = code of the 1st character * 65536 + code of the 2nd * 256
-- + code of the 3rd; the range runs up to the next row's StartIndex.
CREATE TABLE ShipCountry (
    StartIndex INTEGER,
    Country    TEXT COLLATE NOCASE
);
CREATE INDEX ShipCountryStartIndex ON ShipCountry (StartIndex);

-- The last decoded fronts bulletin: pressure centres (Type 0 high, 1 low) and front points
-- (Type 2 to 7 the first point of a front, -1 each further point). Group texts as written.
CREATE TABLE Fronts (
    Type     INTEGER,
    RecNum   INTEGER,
    Validity TEXT COLLATE NOCASE,     -- ddhhmm
    MsgTime  TEXT COLLATE NOCASE,     -- date-time group of the heading
    Pressure TEXT COLLATE NOCASE,     -- pressure centres only
    Lat      TEXT COLLATE NOCASE,     -- degrees
    Long     TEXT COLLATE NOCASE      -- degrees
);
CREATE INDEX FrontsRecNum ON Fronts (RecNum);

-- Download addresses of the user's own list, "Index" = position in the list.
CREATE TABLE URLAddress (
    "Index" INTEGER,
    Url     TEXT COLLATE NOCASE
);
CREATE INDEX URLAddressIndex ON URLAddress ("Index");

-- ShipCountry rows
