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
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3158064, 'Unknow'); -- 000
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3289136, 'United Kingdom'); -- 200
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3293505, 'United Kingdom'); -- 2AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3354672, 'Unknow'); -- 300
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359024, 'Monaco'); -- 3A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359041, 'Monaco'); -- 3AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359280, 'Mauritius'); -- 3B0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359297, 'Mauritius'); -- 3BA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359536, 'Equatorial Guinea'); -- 3C0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359553, 'Equatorial Guinea'); -- 3CA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359792, 'Unknow'); -- 3D0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359809, 'Swaziland'); -- 3DA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3359822, 'Fiji'); -- 3DN
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360048, 'Panama'); -- 3E0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360065, 'Panama'); -- 3EA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360560, 'Chile'); -- 3G0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360577, 'Chile'); -- 3GA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360816, 'China'); -- 3H0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3360833, 'China'); -- 3HA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364400, 'Tunisia'); -- 3V0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364417, 'Tunisia'); -- 3VA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364656, 'Vietnam'); -- 3W0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364673, 'Vietnam'); -- 3WA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364912, 'Guinea'); -- 3X0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3364929, 'Guinea'); -- 3XA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3365168, 'Norway'); -- 3Y0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3365185, 'Norway'); -- 3YA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3365424, 'Poland'); -- 3Z0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3365441, 'Poland'); -- 3ZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3420208, 'Unknow'); -- 400
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3424560, 'Mexico'); -- 4A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3424577, 'Mexico'); -- 4AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3425328, 'Philippines'); -- 4D0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3425345, 'Philippines'); -- 4DA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3426864, 'Azerbaijan'); -- 4J0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3426881, 'Azerbaijan'); -- 4JA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427376, 'Georgia'); -- 4L0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427393, 'Georgia'); -- 4LA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427632, 'Venezuela'); -- 4M0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427649, 'Venezuela'); -- 4MA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427888, 'Serbia and Montenegro'); -- 4N0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3427905, 'Serbia and Montenegro'); -- 4NA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3428144, 'Montenegro'); -- 4O0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3428161, 'Montenegro'); -- 4OA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3428400, 'Sri Lanka'); -- 4P0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3428417, 'Sri Lanka'); -- 4PA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429424, 'Peru'); -- 4T0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429441, 'Peru'); -- 4TA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429680, 'United Nations'); -- 4U0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429697, 'United Nations'); -- 4UA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429936, 'Haiti'); -- 4V0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3429953, 'Haiti'); -- 4VA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430192, 'East Timor'); -- 4W0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430209, 'East Timor'); -- 4WA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430448, 'Israel'); -- 4X0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430465, 'Israel'); -- 4XA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430704, 'International Civil Aviation Organization'); -- 4Y0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430721, 'International Civil Aviation Organization'); -- 4YA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430960, 'Israel'); -- 4Z0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3430977, 'Israel'); -- 4ZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3485744, 'Unknow'); -- 500
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490096, 'Libya'); -- 5A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490113, 'Libya'); -- 5AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490352, 'Cyprus'); -- 5B0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490369, 'Cyprus'); -- 5BA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490608, 'Morocco'); -- 5C0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3490625, 'Morocco'); -- 5CA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3491888, 'Tanzania'); -- 5H0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3491905, 'Tanzania'); -- 5HA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3492400, 'Colombia'); -- 5J0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3492417, 'Colombia'); -- 5JA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3492912, 'Liberia'); -- 5L0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3492929, 'Liberia'); -- 5LA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3493424, 'Nigeria'); -- 5N0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3493441, 'Nigeria'); -- 5NA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3493936, 'Denmark'); -- 5P0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3493953, 'Denmark'); -- 5PA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3494448, 'Madagascar'); -- 5R0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3494465, 'Madagascar'); -- 5RA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3494960, 'Mauritania'); -- 5T0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3494977, 'Mauritania'); -- 5TA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495216, 'Niger'); -- 5U0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495233, 'Niger'); -- 5UA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495472, 'Togo'); -- 5V0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495489, 'Togo'); -- 5VA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495728, 'Samoa'); -- 5W0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495745, 'Samoa'); -- 5WA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3495984, 'Uganda'); -- 5X0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3496001, 'Uganda'); -- 5XA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3496240, 'Kenya'); -- 5Y0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3496257, 'Kenya'); -- 5YA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3551280, 'Unknow'); -- 600
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3555632, 'Egypt'); -- 6A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3555649, 'Egypt'); -- 6AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3556144, 'Syria'); -- 6C0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3556161, 'Syria'); -- 6CA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3556400, 'Mexico'); -- 6D0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3556417, 'Mexico'); -- 6DA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3558192, 'South Korea'); -- 6K0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3558209, 'South Korea'); -- 6KA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3559216, 'Somalia'); -- 6O0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3559233, 'Somalia'); -- 6OA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3559472, 'Pakistan'); -- 6P0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3559489, 'Pakistan'); -- 6PA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3560496, 'Sudan'); -- 6T0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3560513, 'Sudan'); -- 6TA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561008, 'Senegal'); -- 6V0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561025, 'Senegal'); -- 6VA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561520, 'Madagascar'); -- 6X0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561537, 'Madagascar'); -- 6XA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561776, 'Jamaica'); -- 6Y0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3561793, 'Jamaica'); -- 6YA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3562032, 'Liberia'); -- 6Z0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3562049, 'Liberia'); -- 6ZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3616816, 'Unknow'); -- 700
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3621168, 'Indonesia'); -- 7A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3621185, 'Indonesia'); -- 7AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3623472, 'Japan'); -- 7J0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3623489, 'Japan'); -- 7JA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3624752, 'Yemen'); -- 7O0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3624769, 'Yemen'); -- 7OA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625008, 'Lesotho'); -- 7P0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625025, 'Lesotho'); -- 7PA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625264, 'Malawi'); -- 7Q0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625281, 'Malawi'); -- 7QA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625520, 'Algeria'); -- 7R0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625537, 'Algeria'); -- 7RA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625776, 'Sweden'); -- 7S0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3625793, 'Sweden'); -- 7SA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3626032, 'Algeria'); -- 7T0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3626049, 'Algeria'); -- 7TA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3627568, 'Saudi Arabia'); -- 7Z0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3627585, 'Saudi Arabia'); -- 7ZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3682352, 'Unknow'); -- 800
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3686704, 'Indonesia'); -- 8A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3686721, 'Indonesia'); -- 8AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3689008, 'Japan'); -- 8J0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3689025, 'Japan'); -- 8JA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690288, 'Botswana'); -- 8O0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690305, 'Botswana'); -- 8OA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690544, 'Barbados'); -- 8P0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690561, 'Barbados'); -- 8PA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690800, 'Maldives'); -- 8Q0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3690817, 'Maldives'); -- 8QA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691056, 'Guyana'); -- 8R0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691073, 'Guyana'); -- 8RA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691312, 'Sweden'); -- 8S0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691329, 'Sweden'); -- 8SA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691568, 'India'); -- 8T0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3691585, 'India'); -- 8TA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3693104, 'Saudi Arabia'); -- 8Z0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3693121, 'Saudi Arabia'); -- 8ZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3747888, 'Unknow'); -- 900
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3752240, 'Croatia'); -- 9A0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3752257, 'Croatia'); -- 9AA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3752496, 'Iran'); -- 9B0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3752513, 'Iran'); -- 9BA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3753264, 'Ethiopia'); -- 9E0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3753281, 'Ethiopia'); -- 9EA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3753776, 'Ghana'); -- 9G0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3753793, 'Ghana'); -- 9GA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754032, 'Malta'); -- 9H0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754049, 'Malta'); -- 9HA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754288, 'Zambia'); -- 9I0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754305, 'Zambia'); -- 9IA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754800, 'Kuwait'); -- 9K0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3754817, 'Kuwait'); -- 9KA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755056, 'Sierra Leone'); -- 9L0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755073, 'Sierra Leone'); -- 9LA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755312, 'Malaysia'); -- 9M0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755329, 'Malaysia'); -- 9MA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755568, 'Nepal'); -- 9N0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755585, 'Nepal'); -- 9NA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755824, 'Democratic Republic of the Congo'); -- 9O0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3755841, 'Democratic Republic of the Congo'); -- 9OA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757360, 'Burundi'); -- 9U0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757377, 'Burundi'); -- 9UA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757616, 'Singapore'); -- 9V0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757633, 'Singapore'); -- 9VA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757872, 'Malaysia'); -- 9W0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3757889, 'Malaysia'); -- 9WA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3758128, 'Rwanda'); -- 9X0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3758145, 'Rwanda'); -- 9XA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3758384, 'Trinidad and Tobago'); -- 9Y0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (3758401, 'Trinidad and Tobago'); -- 9YA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4272176, 'Unknow'); -- A00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4272688, 'Botswana'); -- A20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4272705, 'Botswana'); -- A2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4272944, 'Tonga'); -- A30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4272961, 'Tonga'); -- A3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273200, 'Oman'); -- A40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273217, 'Oman'); -- A4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273456, 'Bhutan'); -- A50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273473, 'Bhutan'); -- A5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273712, 'United Arab Emirates'); -- A60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273729, 'United Arab Emirates'); -- A6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273968, 'Qatar'); -- A70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4273985, 'Qatar'); -- A7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4274224, 'Liberia'); -- A80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4274241, 'Liberia'); -- A8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4274480, 'Bahrain'); -- A90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4274497, 'Bahrain'); -- A9A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4276528, 'United States'); -- AA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4276545, 'United States'); -- AAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4279600, 'Spain'); -- AM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4279617, 'Spain'); -- AMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4280368, 'Pakistan'); -- AP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4280385, 'Pakistan'); -- APA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4281392, 'India'); -- AT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4281409, 'India'); -- ATA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4282416, 'Australia'); -- AX0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4282433, 'Australia'); -- AXA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4282672, 'Argentina'); -- AY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4282689, 'Argentina'); -- AYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4337712, 'China'); -- B00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4342081, 'China'); -- BAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4403248, 'Unknow'); -- C00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4403760, 'Nauru'); -- C20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4403777, 'Nauru'); -- C2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404016, 'Andorra'); -- C30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404033, 'Andorra'); -- C3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404272, 'Cyprus'); -- C40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404289, 'Cyprus'); -- C4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404528, 'The Gambia'); -- C50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404545, 'The Gambia'); -- C5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404784, 'The Bahamas'); -- C60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4404801, 'The Bahamas'); -- C6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4405040, 'World Meteorological Organization'); -- C70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4405057, 'World Meteorological Organization'); -- C7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4405296, 'Mozambique'); -- C80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4405313, 'Mozambique'); -- C8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4407600, 'Chile'); -- CA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4407617, 'Chile'); -- CAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4408880, 'Canada'); -- CF0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4408897, 'Canada'); -- CFA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4410416, 'Cuba'); -- CL0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4410433, 'Cuba'); -- CLA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4410928, 'Morocco'); -- CN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4410945, 'Morocco'); -- CNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411184, 'Cuba'); -- CO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411201, 'Cuba'); -- COA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411440, 'Bolivia'); -- CP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411457, 'Bolivia'); -- CPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411696, 'Portugal'); -- CQ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4411713, 'Portugal'); -- CQA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4412976, 'Uruguay'); -- CV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4412993, 'Uruguay'); -- CVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4413744, 'Canada'); -- CY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4413761, 'Canada'); -- CYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4468784, 'Unknow'); -- D00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4469296, 'Angola'); -- D20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4469313, 'Angola'); -- D2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4469808, 'Cape Verde'); -- D40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4469825, 'Cape Verde'); -- D4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470064, 'Liberia'); -- D50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470081, 'Liberia'); -- D5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470320, 'Comoros'); -- D60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470337, 'Comoros'); -- D6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470576, 'South Korea'); -- D70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4470593, 'South Korea'); -- D7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4473136, 'Germany'); -- DA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4473153, 'Germany'); -- DAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4477744, 'South Korea'); -- DS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4477761, 'South Korea'); -- DSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4478256, 'Philippines'); -- DU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4478273, 'Philippines'); -- DUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4534320, 'Unknow'); -- E00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4534832, 'Thailand'); -- E20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4534849, 'Thailand'); -- E2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535088, 'Eritrea'); -- E30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535105, 'Eritrea'); -- E3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535344, 'Palestine'); -- E40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535361, 'Palestine'); -- E4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535600, 'Cook Islands'); -- E50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535617, 'Cook Islands'); -- E5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535856, 'Niue'); -- E60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4535873, 'Niue'); -- E6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4536112, 'Bosnia and Herzegovina'); -- E70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4536129, 'Bosnia and Herzegovina'); -- E7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4536368, 'Unknow'); -- E80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4538672, 'Spain'); -- EA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4538689, 'Spain'); -- EAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4540720, 'Ireland'); -- EI0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4540737, 'Ireland'); -- EIA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541232, 'Armenia'); -- EK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541249, 'Armenia'); -- EKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541488, 'Liberia'); -- EL0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541505, 'Liberia'); -- ELA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541744, 'Ukraine'); -- EM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4541761, 'Ukraine'); -- EMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4542512, 'Iran'); -- EP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4542529, 'Iran'); -- EPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543024, 'Moldova'); -- ER0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543041, 'Moldova'); -- ERA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543280, 'Estonia'); -- ES0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543297, 'Estonia'); -- ESA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543536, 'Ethiopia'); -- ET0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543553, 'Ethiopia'); -- ETA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543792, 'Belarus'); -- EU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4543809, 'Belarus'); -- EUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4544560, 'Kyrgyzstan'); -- EX0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4544577, 'Kyrgyzstan'); -- EXA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4544816, 'Tajikistan'); -- EY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4544833, 'Tajikistan'); -- EYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4545072, 'Turkmenistan'); -- EZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4545089, 'Turkmenistan'); -- EZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4599856, 'France'); -- F00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4604225, 'France'); -- FAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4665392, 'United Kingdom'); -- G00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4669761, 'United Kingdom'); -- GAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4730928, 'Unknow'); -- H00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731440, 'Cyprus'); -- H20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731457, 'Cyprus'); -- H2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731696, 'Panama'); -- H30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731713, 'Panama'); -- H3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731952, 'Solomon Islands'); -- H40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4731969, 'Solomon Islands'); -- H4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4732208, 'Unknow'); -- H50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4732464, 'Nicaragua'); -- H60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4732481, 'Nicaragua'); -- H6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4732976, 'Panama'); -- H80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4732993, 'Panama'); -- H8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735280, 'Hungary'); -- HA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735297, 'Hungary'); -- HAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735536, 'Switzerland'); -- HB0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735553, 'Switzerland'); -- HBA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735792, 'Ecuador'); -- HC0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4735809, 'Ecuador'); -- HCA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736304, 'Switzerland'); -- HE0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736321, 'Switzerland'); -- HEA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736560, 'Poland'); -- HF0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736577, 'Poland'); -- HFA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736816, 'Hungary'); -- HG0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4736833, 'Hungary'); -- HGA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737072, 'Haiti'); -- HH0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737089, 'Haiti'); -- HHA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737328, 'Dominican Republic'); -- HI0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737345, 'Dominican Republic'); -- HIA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737584, 'Colombia'); -- HJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4737601, 'Colombia'); -- HJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738096, 'South Korea'); -- HL0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738113, 'South Korea'); -- HLA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738352, 'North Korea'); -- HM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738369, 'North Korea'); -- HMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738608, 'Iraq'); -- HN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738625, 'Iraq'); -- HNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738864, 'Panama'); -- HO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4738881, 'Panama'); -- HOA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4739376, 'Honduras'); -- HQ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4739393, 'Honduras'); -- HQA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4739888, 'Thailand'); -- HS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4739905, 'Thailand'); -- HSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740144, 'Nicaragua'); -- HT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740161, 'Nicaragua'); -- HTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740400, 'El Salvador'); -- HU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740417, 'El Salvador'); -- HUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740656, 'Vatican City'); -- HV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740673, 'Vatican City'); -- HVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740912, 'France'); -- HW0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4740929, 'France'); -- HWA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4741680, 'Saudi Arabia'); -- HZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4741697, 'Saudi Arabia'); -- HZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4796464, 'Italy'); -- I00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4800833, 'Italy'); -- IAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4862000, 'Unknow'); -- J00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4862512, 'Djibouti'); -- J20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4862529, 'Djibouti'); -- J2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4862768, 'Grenada'); -- J30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4862785, 'Grenada'); -- J3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863024, 'Greece'); -- J40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863041, 'Greece'); -- J4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863280, 'Guinea-Bissau'); -- J50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863297, 'Guinea-Bissau'); -- J5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863536, 'Saint Lucia'); -- J60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863553, 'Saint Lucia'); -- J6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863792, 'Dominica'); -- J70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4863809, 'Dominica'); -- J7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4864048, 'Saint Vincent and the Grenadines'); -- J80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4864065, 'Saint Vincent and the Grenadines'); -- J8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4864304, 'Unknow'); -- J90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4866352, 'Japan'); -- JA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4866369, 'Japan'); -- JAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4871216, 'Mongolia'); -- JT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4871233, 'Mongolia'); -- JTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4871984, 'Norway'); -- JW0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4872001, 'Norway'); -- JWA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4872496, 'Jordan'); -- JY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4872513, 'Jordan'); -- JYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4872752, 'Indonesia'); -- JZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4872769, 'Indonesia'); -- JZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4927536, 'United States'); -- K00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4931905, 'United States'); -- KAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4993072, 'Unknow'); -- L00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4993584, 'Argentina'); -- L20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4993601, 'Argentina'); -- L2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4997424, 'Norway'); -- LA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (4997441, 'Norway'); -- LAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5001008, 'Argentina'); -- LO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5001025, 'Argentina'); -- LOA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003312, 'Luxembourg'); -- LX0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003329, 'Luxembourg'); -- LXA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003568, 'Lithuania'); -- LY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003585, 'Lithuania'); -- LYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003824, 'Bulgaria'); -- LZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5003841, 'Bulgaria'); -- LZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5058608, 'United Kingdom'); -- M00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5062977, 'United Kingdom'); -- MAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5124144, 'United States'); -- N00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5128513, 'United States'); -- NAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5189680, 'Unknow'); -- O00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5194032, 'Peru'); -- OA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5194049, 'Peru'); -- OAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5194800, 'Lebanon'); -- OD0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5194817, 'Lebanon'); -- ODA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5195056, 'Austria'); -- OE0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5195073, 'Austria'); -- OEA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5195312, 'Finland'); -- OF0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5195329, 'Finland'); -- OFA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5196592, 'Czech Republic'); -- OK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5196609, 'Czech Republic'); -- OKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5197104, 'Slovakia'); -- OM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5197121, 'Slovakia'); -- OMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5197360, 'Belgium'); -- ON0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5197377, 'Belgium'); -- ONA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5199152, 'Denmark'); -- OU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5199169, 'Denmark'); -- OUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5255216, 'Unknow'); -- P00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5255728, 'Papua New Guinea'); -- P20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5255745, 'Papua New Guinea'); -- P2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5255984, 'Cyprus'); -- P30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5256001, 'Cyprus'); -- P3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5256240, 'Aruba'); -- P40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5256257, 'Aruba'); -- P4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5256496, 'North Korea'); -- P50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5256513, 'North Korea'); -- P5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5259568, 'Netherlands'); -- PA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5259585, 'Netherlands'); -- PAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5261872, 'Netherlands Antilles'); -- PJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5261889, 'Netherlands Antilles'); -- PJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5262128, 'Indonesia'); -- PK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5262145, 'Indonesia'); -- PKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5263408, 'Brazil'); -- PP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5263425, 'Brazil'); -- PPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5265968, 'Suriname'); -- PZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5265985, 'Suriname'); -- PZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5320752, 'Unknow'); -- Q00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5386288, 'Russia'); -- R00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5390657, 'Russia'); -- RAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5451824, 'Unknow'); -- S00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5452336, 'Bangladesh'); -- S20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5452353, 'Bangladesh'); -- S2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5452848, 'Unknow'); -- S40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453104, 'Slovenia'); -- S50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453121, 'Slovenia'); -- S5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453360, 'Singapore'); -- S60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453377, 'Singapore'); -- S6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453616, 'Seychelles'); -- S70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453633, 'Seychelles'); -- S7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453872, 'South Africa'); -- S80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5453889, 'South Africa'); -- S8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5454128, 'Sao Tome and Principe'); -- S90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5454145, 'Sao Tome and Principe'); -- S9A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5456176, 'Sweden'); -- SA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5456193, 'Sweden'); -- SAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5459504, 'Poland'); -- SN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5459521, 'Poland'); -- SNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5460784, 'Unknow'); -- SS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5460801, 'Egypt'); -- SSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5460814, 'Sudan'); -- SSN
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5461296, 'Egypt'); -- SU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5461313, 'Egypt'); -- SUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5461552, 'Greece'); -- SV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5461569, 'Greece'); -- SVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5517360, 'Unknow'); -- T00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5517872, 'Tuvalu'); -- T20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5517889, 'Tuvalu'); -- T2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518128, 'Kiribati'); -- T30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518145, 'Kiribati'); -- T3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518384, 'Cuba'); -- T40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518401, 'Cuba'); -- T4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518640, 'Somalia'); -- T50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518657, 'Somalia'); -- T5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518896, 'Afghanistan'); -- T60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5518913, 'Afghanistan'); -- T6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519152, 'San Marino'); -- T70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519169, 'San Marino'); -- T7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519408, 'Palau'); -- T80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519425, 'Palau'); -- T8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519664, 'Bosnia and Herzegovina'); -- T90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5519681, 'Bosnia and Herzegovina'); -- T9A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5521712, 'Turkey'); -- TA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5521729, 'Turkey'); -- TAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5522480, 'Guatemala'); -- TD0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5522497, 'Guatemala'); -- TDA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5522736, 'Costa Rica'); -- TE0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5522753, 'Costa Rica'); -- TEA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5522992, 'Iceland'); -- TF0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523009, 'Iceland'); -- TFA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523248, 'Guatemala'); -- TG0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523265, 'Guatemala'); -- TGA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523504, 'France'); -- TH0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523521, 'France'); -- THA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523760, 'Costa Rica'); -- TI0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5523777, 'Costa Rica'); -- TIA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524016, 'Cameroon'); -- TJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524033, 'Cameroon'); -- TJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524272, 'France'); -- TK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524289, 'France'); -- TKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524528, 'Central African Republic'); -- TL0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524545, 'Central African Republic'); -- TLA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524784, 'France'); -- TM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5524801, 'France'); -- TMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5525040, 'Republic of the Congo'); -- TN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5525057, 'Republic of the Congo'); -- TNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5525296, 'France'); -- TO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5525313, 'France'); -- TOA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526064, 'Gabon'); -- TR0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526081, 'Gabon'); -- TRA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526320, 'Tunisia'); -- TS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526337, 'Tunisia'); -- TSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526576, 'Chad'); -- TT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526593, 'Chad'); -- TTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526832, 'Cote d''Ivoire'); -- TU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5526849, 'Cote d''Ivoire'); -- TUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5527088, 'France'); -- TV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5527105, 'France'); -- TVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5527856, 'Benin'); -- TY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5527873, 'Benin'); -- TYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5528112, 'Mali'); -- TZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5528129, 'Mali'); -- TZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5582896, 'Unknow'); -- U00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5587248, 'Russia'); -- UA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5587265, 'Russia'); -- UAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5589552, 'Uzbekistan'); -- UJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5589569, 'Uzbekistan'); -- UJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5590576, 'Kazakhstan'); -- UN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5590593, 'Kazakhstan'); -- UNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5591600, 'Ukraine'); -- UR0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5591617, 'Ukraine'); -- URA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5648432, 'Unknow'); -- V00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5648944, 'Antigua and Barbuda'); -- V20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5648961, 'Antigua and Barbuda'); -- V2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649200, 'Belize'); -- V30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649217, 'Belize'); -- V3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649456, 'Saint Kitts and Nevis'); -- V40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649473, 'Saint Kitts and Nevis'); -- V4A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649712, 'Namibia'); -- V50
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649729, 'Namibia'); -- V5A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649968, 'Federated States of Micronesia'); -- V60
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5649985, 'Federated States of Micronesia'); -- V6A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5650224, 'Marshall Islands'); -- V70
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5650241, 'Marshall Islands'); -- V7A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5650480, 'Brunei'); -- V80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5650497, 'Brunei'); -- V8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5650736, 'Unknow'); -- V90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5652784, 'Canada'); -- VA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5652801, 'Canada'); -- VAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5654576, 'Australia'); -- VH0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5654593, 'Australia'); -- VHA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5656368, 'Canada'); -- VO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5656385, 'Canada'); -- VOA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5656624, 'United Kingdom'); -- VP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5656641, 'United Kingdom'); -- VPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657136, 'Hong Kong'); -- VR0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657153, 'Hong Kong'); -- VRA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657392, 'United Kingdom'); -- VS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657409, 'United Kingdom'); -- VSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657648, 'India'); -- VT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5657665, 'India'); -- VTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5658672, 'Canada'); -- VX0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5658689, 'Canada'); -- VXA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5659184, 'Australia'); -- VZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5659201, 'Australia'); -- VZA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5713968, 'United States'); -- W00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5718337, 'United States'); -- WAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5779504, 'Unknow'); -- X00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5783856, 'Mexico'); -- XA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5783873, 'Mexico'); -- XAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5786160, 'Canada'); -- XJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5786177, 'Canada'); -- XJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5787696, 'Denmark'); -- XP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5787713, 'Denmark'); -- XPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5787952, 'Chile'); -- XQ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5787969, 'Chile'); -- XQA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788464, 'China'); -- XS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788481, 'China'); -- XSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788720, 'Burkina Faso'); -- XT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788737, 'Burkina Faso'); -- XTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788976, 'Cambodia'); -- XU0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5788993, 'Cambodia'); -- XUA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789232, 'Vietnam'); -- XV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789249, 'Vietnam'); -- XVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789488, 'Laos'); -- XW0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789505, 'Laos'); -- XWA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789744, 'Macau'); -- XX0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5789761, 'Macau'); -- XXA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5790000, 'Myanmar'); -- XY0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5790017, 'Myanmar'); -- XYA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5845040, 'Unknow'); -- Y00
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5845552, 'Germany'); -- Y20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5845569, 'Germany'); -- Y2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5849392, 'Afghanistan'); -- YA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5849409, 'Afghanistan'); -- YAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5849648, 'Indonesia'); -- YB0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5849665, 'Indonesia'); -- YBA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851440, 'Iraq'); -- YI0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851457, 'Iraq'); -- YIA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851696, 'Vanuatu'); -- YJ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851713, 'Vanuatu'); -- YJA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851952, 'Syria'); -- YK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5851969, 'Syria'); -- YKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852208, 'Latvia'); -- YL0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852225, 'Latvia'); -- YLA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852464, 'Turkey'); -- YM0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852481, 'Turkey'); -- YMA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852720, 'Nicaragua'); -- YN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852737, 'Nicaragua'); -- YNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852976, 'Romania'); -- YO0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5852993, 'Romania'); -- YOA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854000, 'El Salvador'); -- YS0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854017, 'El Salvador'); -- YSA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854256, 'Serbia and Montenegro'); -- YT0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854273, 'Serbia and Montenegro'); -- YTA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854768, 'Venezuela'); -- YV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5854785, 'Venezuela'); -- YVA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5855792, 'Unknow'); -- YZ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5911088, 'Zimbabwe'); -- Z20
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5911105, 'Zimbabwe'); -- Z2A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5911344, 'The Republic of Macedonia'); -- Z30
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5911361, 'The Republic of Macedonia'); -- Z3A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5911600, 'Unknow'); -- Z40
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5912624, 'South Sudan'); -- Z80
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5912641, 'South Sudan'); -- Z8A
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5912880, 'Unknow'); -- Z90
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5914928, 'Albania'); -- ZA0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5914945, 'Albania'); -- ZAA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5915184, 'United Kingdom'); -- ZB0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5915201, 'United Kingdom'); -- ZBA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5917488, 'New Zealand'); -- ZK0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5917505, 'New Zealand'); -- ZKA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5918256, 'United Kingdom'); -- ZN0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5918273, 'United Kingdom'); -- ZNA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5918768, 'Paraguay'); -- ZP0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5918785, 'Paraguay'); -- ZPA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5919024, 'United Kingdom'); -- ZQ0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5919041, 'United Kingdom'); -- ZQA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5919280, 'South Africa'); -- ZR0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5919297, 'South Africa'); -- ZRA
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5920304, 'Brazil'); -- ZV0
INSERT INTO ShipCountry (StartIndex, Country) VALUES (5920321, 'Brazil'); -- ZVA
