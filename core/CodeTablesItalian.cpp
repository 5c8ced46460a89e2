// Italian texts of the WMO code tables; spellings are kept as users know them.

#include "core/TextUtility.h"

// Gives each code table in mTables its Italian texts, one Write call per table with a list of
// pairs of integer code and text. The keys are the report figures themselves, not a dense index:
// quadrant has only 1, 3, 5 and 7, wetTemperType skips 3 and 4, and presentWeatherAuto leaves its
// reserved codes out. Several tables add one key past the figure's digit range, such as 10 or 100,
// for a missing or unobserved value. Some texts repeat under different keys, such as 4 and 10 in
// precipitDuration or each pair in seaTemperType, so a text does not lead back to a single code.
void TextUtility::FillItalianString()
{
    // t is a reference to mTables, so every t.member passed to Write below names the member of
    // this object's own tables, not a copy. The alias only shortens the long run of Write calls.
    Tables& t = mTables;
    // FillSharedString runs before any Italian table is written, so its work is done before the
    // first Write here. Moving it below the Write calls would change which of the two runs last
    // for any table they both touch.
    FillSharedString();

    // Qc, quadrant of the globe (WMO 3333): only the odd codes have texts
    Write(t.quadrant, {
        {1, "Nord-Est"},
        {3, "Sud-Est"},
        {5, "Sud-Ovest"},
        {7, "Nord-Ovest"},
    });

    // wind-speed unit and source: m/s estimated, m/s anemometer, knots estimated, knots anemometer
    Write(t.windTypeInd, {
        {0, "mps (stimati) "},
        {1, "mps (anemometro)"},
        {2, "KTS (stimati)"},
        {3, "KTS (anemometro)"},
    });

    // iR, precipitation indicator (WMO 1819)
    Write(t.precipInd, {
        {0, "Precipitazioni riportate in gruppi 1 e 3"},
        {1, "Precipitazioni riportate  in gruppo 1 solo"},
        {2, "Precipitazioni riportate  in gruppo 3 solo"},
        {3, "Nessuna precipitazione"},
        {4, "Precipitazione omessa, nessuna osservazione"},
    });

    // ix, station type and weather-group indicator (WMO 1860)
    Write(t.stationType, {
        {1, "Manuale; gruppo del tempo incluso"},
        {2, "Manuale; nessun tempo significativo"},
        {3, "Manuale; nessuna osservazione del tempo"},
        {4, "Auto; gruppo del tempo incluso"},
        {5, "Auto; nessun tempo significativo"},
        {6, "Auto; nessuna osservazione del tempo"},
        {7, "Auto; gruppo del tempo incluso"},
    });

    // h, height of the lowest cloud base (WMO 1600); 10 = height missing
    Write(t.lowestCloud, {
        {0, "Sotto 50 m"},
        {1, "50 a 100 m"},
        {2, "100 a 200 m"},
        {3, "200 a 300 m"},
        {4, "300 a 600 m"},
        {5, "600 a 1000 m"},
        {6, "1000 a 1500 m"},
        {7, "1500 a 2000 m"},
        {8, "2000 a 2500 m"},
        {9, "Sopra 2500 m"},
        {10, "Sconosciuto"},
    });

    // N and Nh, cloud cover (WMO 2700); 10 = no observation
    Write(t.cloudCover, {
        {0, "Sereno"},
        {1, "1/8"},
        {2, "2/8"},
        {3, "3/8"},
        {4, "4/8"},
        {5, "5/8"},
        {6, "6/8"},
        {7, "7/8"},
        {8, "Coperto"},
        {9, "Cielo oscurato"},
        {10, "No Obsev."},
        {11, "Nessuna nube rilevata"},  // NCD of an automatic station
    });

    // N in eighths
    Write(t.cloudCoverShort, {
        {0, "0/8"},
        {1, "1/8"},
        {2, "2/8"},
        {3, "3/8"},
        {4, "4/8"},
        {5, "5/8"},
        {6, "6/8"},
        {7, "7/8"},
        {8, "8/8"},
        {9, "Oscurato"},
        {10, "-"},
    });

    // a, characteristic of pressure tendency (WMO 0200)
    Write(t.pressTendency, {
        {0, "In aumento, poi decrescente; pressione risultante uguale o più alta"},
        {1, "In aumento, poi costante; pressione risultante più alta"},
        {2, "In aumento costante; pressione risultante più alta"},
        {3, "Decrescente o costante, poi in aumento; pressione risultante più alta"},
        {4, "Costante; pressione risultante uguale"},
        {5, "Decrescente, poi in aumento; pressione risultante più bassa"},
        {6, "Decrescente, poi costante; pressione risultante più bassa"},
        {7, "In diminuzione costante; pressione risultante più bassa"},
        {8, "In aumento o costante, poi decrescente; pressione risultante più bassa"},
    });

    // tR, duration of the precipitation period (WMO 4019)
    Write(t.precipitDuration, {
        {1, "6 ore"},
        {2, "12 ore"},
        {3, "18 ore"},
        {4, "24 ore"},
        {5, "1 ora"},
        {6, "2 ore"},
        {7, "3 ore"},
        {8, "9 ore"},
        {9, "15 ore"},
        {10, "24 ore"},
    });

    // ww, present weather (WMO 4677); 100 = no observation
    Write(t.presentWeather, {
        {0, "Cielo sereno"},
        {1, "Nubi in dissolvimento"},
        {2, "Stato di cielo immutato"},
        {3, "Sviluppo di Nubi"},
        {4, "Visibilità ridotta da fumo"},
        {5, "Foschia"},
        {6, "Polvere molto estesa in sospensione non alzata dal vento"},
        {7, "Polvere o sabbia alzata dal vento"},
        {8, "Sviluppo di polvere o sabbia"},
        {9, "Polvere o Temporale di sabbia in vista ma non locamente"},
        {10, "Nebbia"},
        {11, "Banchi di nebbia fine"},
        {12, "Leggera nebbia uniforme"},
        {13, "Lampi visibili, nessun tuono udibile"},
        {14, "Precipitazioni visuali ma suolo asciutto"},
        {15, "Precipitazioni distanti ma non presenti localmente"},
        {16, "Precipitazione vicina ma non localmente"},
        {17, "Temporale (tuoni e fulmini) senza precipitazioni"},
        {18, "Turbini in vista ma nessuna precipitazione locale"},
        {19, "Nubi in vista"},
        {20, "Pioviggine"},
        {21, "Pioggia"},
        {22, "Neve"},
        {23, "Pioggia e neve"},
        {24, "Pioggia congelata"},
        {25, "Pioggia fitta"},
        {26, "Neve fitta"},
        {27, "Grandine fitta"},
        {28, "Nebbia"},
        {29, "Temporali"},
        {30, "Leggera tempesta di polvere, decrescente in intensità"},
        {31, "Leggera tempesta di polvere, nessun cambiamento"},
        {32, "Leggera tempesta di polvere, in aumento di intensità"},
        {33, "Forte tempesta di polvere, decrescente in intensità"},
        {34, "Forte tempesta di polvere, nessun cambiamento"},
        {35, "Forte tempesta di polvere, in aumento di intensità"},
        {36, "Da leggera a moderata neve con vento vicini al suolo"},
        {37, "Forte neve a vento,vicini al suolo "},
        {38, "Da leggera a moderata neve a vento, a quote alte"},
        {39, "Forte neve a vento, a quote alte"},
        {40, "Nebbia a distanza"},
        {41, "Banchi di nebbia"},
        {42, "Nebbia in dissolvimento, cielo visibile"},
        {43, "Nebbia in dissolvimento, cielo non  visibile"},
        {44, "Nebbia, cielo visibile, nessun cambiamento"},
        {45, "Nebbia, cielo non visibile, nessun cambiamento"},
        {46, "Nebbia in intensificazione, cielo visibile"},
        {47, "Nebbia in intensificazione, cielo non visibile"},
        {48, "Nebbia, brina depositata, cielo visibile"},
        {49, "Nebbia, brina depositata , cielo non visibile"},
        {50, "Leggera pioviggine intermittente"},
        {51, "Leggera pioviggine continua"},
        {52, "Moderata pioviggine intermittente"},
        {53, "Moderata pioviggine continua"},
        {54, "Forte pioviggine intermittente"},
        {55, "Forte pioviggine continua"},
        {56, "Leggera pioviggine congelata"},
        {57, "Da moderata a forte pioviggine congelatasi"},
        {58, "Leggera pioviggine e/o pioggia"},
        {59, "Da moderata a forte pioviggine e/o pioggia"},
        {60, "Leggera pioggia intermittente"},
        {61, "Leggera pioggia continua"},
        {62, "Moderata pioggia intermittente"},
        {63, "Moderata pioggia continua"},
        {64, "Forte pioggia intermittente"},
        {65, "Forte pioggia continua"},
        {66, "Leggera pioggia congelatasi"},
        {67, "Da moderata a forte pioggia congelatasi"},
        {68, "Leggera pioggia e neve"},
        {69, "Da moderata a forte pioggia e neve"},
        {70, "Leggera neve intermittente"},
        {71, "Leggera neve continua"},
        {72, "Moderata neve intermittente"},
        {73, "Moderata neve continua"},
        {74, "Forte neve intermittente"},
        {75, "Forte neve continua"},
        {76, "Cristalli di neve a vento"},
        {77, "Granuli di neve"},
        {78, "Cristalli della neve"},
        {79, "Pallottole di ghiaccio"},
        {80, "Leggera pioggia fitta"},
        {81, "Da moderata a forte pioggia fitta"},
        {82, "Violenta pioggia fitta"},
        {83, "Leggera pioggia e neve fitta"},
        {84, "Da moderata a forte pioggia e neve fitta"},
        {85, "Leggera neve fitta"},
        {86, "Da moderata a forte neve fitta"},
        {87, "Leggera neve e pallottole di giacchio fitte"},
        {88, "Da moderata a forte neve e pallottole di giacchio fitte"},
        {89, "Leggera grandine fitta"},
        {90, "Da moderata a forte grandine fitta"},
        {91, "Temporale nelle ore passate, attualmente solo leggera pioggia"},
        {92, "Temporale nelle ore passate, attualmente da moderata a forte pioggia"},
        {93, "Temporale nelle ore passate, attualmente solo leggera neve o neve mista a pioggia"},
        {94, "Temporale nelle ore passate, da moderata a forte neve o neve mista a pioggia"},
        {95, "Da leggero a moderato temporale"},
        {96, "Da leggero a moderato temporale con grandine"},
        {97, "Forte temporale"},
        {98, "Forte temporale con tempesta di polvere"},
        {99, "Forte temporale con grandine"},
        {100, "Nessuna osservazione"},
    });

    // W1 W2, past weather (WMO 4561); 10 = no observation
    Write(t.pastWeather, {
        {0, "Nubi che coprono meno della metà del cielo"},
        {1, "Nubi che coprono meno della metà del cielo durante parte del periodo e più della metà durante l'alta parte del periodo"},
        {2, "Nubi che coprono piu' della metà del cielo"},
        {3, "Tempesta di polvere e sabbia o neve"},
        {4, "Nebbia, o foschia intensa"},
        {5, "Pioviggine"},
        {6, "Pioggia"},
        {7, "Neve o pioggia mescolata e neve"},
        {8, "Diluvio"},
        {9, "Temporali"},
        {10, "Nessuna osservazione"},
    });

    // wawa, present weather from an automatic station (WMO 4680); reserved codes have no text
    Write(t.presentWeatherAuto, {
        {0, "Nessun fenomeno significativo osservato"},
        {1, "Nubi in generale in dissolvimento o meno sviluppate nell'ultima ora"},
        {2, "Stato del cielo nel complesso invariato nell'ultima ora"},
        {3, "Nubi in generale in formazione o in sviluppo nell'ultima ora"},
        {4, "Foschia o fumo, o polvere in sospensione, visibilità di 1 km o più"},
        {5, "Foschia o fumo, o polvere in sospensione, visibilità inferiore a 1 km"},
        {10, "Foschia"},
        {11, "Polvere di diamante"},
        {12, "Lampi lontani"},
        {18, "Groppi"},
        {20, "Nebbia nell'ora precedente ma non al momento dell'osservazione"},
        {21, "Precipitazione nell'ora precedente ma non al momento dell'osservazione"},
        {22, "Pioviggine (non congelantesi) o neve granulosa nell'ora precedente ma non al momento dell'osservazione"},
        {23, "Pioggia (non congelantesi) nell'ora precedente ma non al momento dell'osservazione"},
        {24, "Neve nell'ora precedente ma non al momento dell'osservazione"},
        {25, "Pioviggine o pioggia congelantesi nell'ora precedente ma non al momento dell'osservazione"},
        {26, "Temporale (con o senza precipitazione) nell'ora precedente ma non al momento dell'osservazione"},
        {27, "Neve o sabbia sollevata dal vento"},
        {28, "Neve o sabbia sollevata dal vento, visibilità di 1 km o più"},
        {29, "Neve o sabbia sollevata dal vento, visibilità inferiore a 1 km"},
        {30, "Nebbia"},
        {31, "Nebbia o nebbia ghiacciata a banchi"},
        {32, "Nebbia o nebbia ghiacciata, diradata nell'ultima ora"},
        {33, "Nebbia o nebbia ghiacciata, senza cambiamenti sensibili nell'ultima ora"},
        {34, "Nebbia o nebbia ghiacciata, iniziata o infittita nell'ultima ora"},
        {35, "Nebbia con deposito di brina"},
        {40, "Precipitazione"},
        {41, "Precipitazione debole o moderata"},
        {42, "Precipitazione forte"},
        {43, "Precipitazione liquida debole o moderata"},
        {44, "Precipitazione liquida forte"},
        {45, "Precipitazione solida debole o moderata"},
        {46, "Precipitazione solida forte"},
        {47, "Precipitazione congelantesi debole o moderata"},
        {48, "Precipitazione congelantesi forte"},
        {50, "Pioviggine"},
        {51, "Pioviggine non congelantesi, debole"},
        {52, "Pioviggine non congelantesi, moderata"},
        {53, "Pioviggine non congelantesi, forte"},
        {54, "Pioviggine congelantesi, debole"},
        {55, "Pioviggine congelantesi, moderata"},
        {56, "Pioviggine congelantesi, forte"},
        {57, "Pioviggine e pioggia, deboli"},
        {58, "Pioviggine e pioggia, moderate o forti"},
        {60, "Pioggia"},
        {61, "Pioggia non congelantesi, debole"},
        {62, "Pioggia non congelantesi, moderata"},
        {63, "Pioggia non congelantesi, forte"},
        {64, "Pioggia congelantesi, debole"},
        {65, "Pioggia congelantesi, moderata"},
        {66, "Pioggia congelantesi, forte"},
        {67, "Pioggia (o pioviggine) e neve, deboli"},
        {68, "Pioggia (o pioviggine) e neve, moderate o forti"},
        {70, "Neve"},
        {71, "Neve debole"},
        {72, "Neve moderata"},
        {73, "Neve forte"},
        {74, "Pioggia ghiacciata debole"},
        {75, "Pioggia ghiacciata moderata"},
        {76, "Pioggia ghiacciata forte"},
        {77, "Neve granulosa"},
        {78, "Cristalli di ghiaccio"},
        {80, "Rovesci o precipitazione intermittente"},
        {81, "Rovesci di pioggia o pioggia intermittente, deboli"},
        {82, "Rovesci di pioggia o pioggia intermittente, moderati"},
        {83, "Rovesci di pioggia o pioggia intermittente, forti"},
        {84, "Rovesci di pioggia o pioggia intermittente, violenti"},
        {85, "Rovesci di neve o neve intermittente, deboli"},
        {86, "Rovesci di neve o neve intermittente, moderati"},
        {87, "Rovesci di neve o neve intermittente, forti"},
        {89, "Grandine"},
        {90, "Temporale"},
        {91, "Temporale debole o moderato, senza precipitazione"},
        {92, "Temporale debole o moderato, con rovesci di pioggia e/o di neve"},
        {93, "Temporale debole o moderato, con grandine"},
        {94, "Temporale forte, senza precipitazione"},
        {95, "Temporale forte, con rovesci di pioggia e/o di neve"},
        {96, "Temporale forte, con grandine"},
        {99, "Tromba d'aria"},
    });

    // Wa1 Wa2, past weather from an automatic station (WMO 4531)
    Write(t.pastWeatherAuto, {
        {0, "Nessun fenomeno significativo osservato"},
        {1, "Visibilità ridotta"},
        {2, "Fenomeni sollevati dal vento, visibilità ridotta"},
        {3, "Nebbia"},
        {4, "Precipitazione"},
        {5, "Pioviggine"},
        {6, "Pioggia"},
        {7, "Neve o pioggia ghiacciata"},
        {8, "Rovesci o precipitazione intermittente"},
        {9, "Temporale"},
    });

    // CL, low clouds (WMO 0513); 10 = not observed
    Write(t.lowCloudType, {
        {0, "Nessuna nube bassa"},
        {1, "Cumulus Humulis o Fractus (senza sviluppo verticale)"},
        {2, "Cumulus Mediocris o Congestus (moderato sviluppo verticale)"},
        {3, "Cumulonimbus Calvus (senza bordi)"},
        {4, "Stratocumulus Cumulogenitus (formati dal diradamento di Cumulus)"},
        {5, "Stratocumulus"},
        {6, "Stratus Nebulosus"},
        {7, "Stratus o Cumulus Fractus (cattivo tempo)"},
        {8, "Cumulus e Stratocumulus (multilivello)"},
        {9, "Cumulonimbus"},
        {10, "Nubi basse non osservate causa oscurità"},
    });

    // CM, middle clouds (WMO 0515)
    Write(t.middleCloudType, {
        {0, "Nessuna nube media"},
        {1, "Altostratus translucido (soprattutto trasparente)"},
        {2, "Altostratus opaco o Nimbostratus"},
        {3, "Altocumulus translucido (soprattutto trasparente)"},
        {4, "Pezze di Altocumulus (irregolari, lenticolari)"},
        {5, "Nastri di Altocumulus"},
        {6, "Altocumulus Cumulogenitus (formati da cumuli)"},
        {7, "Altocumulus (multilivello)"},
        {8, "Altocumulus Castellanus"},
        {9, "Altocumulus di cielo caotico"},
        {10, "Nubi medie non osservate causa oscurità"},
    });

    // CH, high clouds (WMO 0509)
    Write(t.highCloudType, {
        {0, "Nessuna nube alta"},
        {1, "Cirrus Fibratus (esile)"},
        {2, "Cirrus Spissatus (denso in pezze)"},
        {3, "Cirrus Spissatus Cumulogenitus"},
        {4, "Cirrus Unicus o Fibratus (invadenti progressivamente)"},
        {5, "Nastri di Cirrus o Cirrostratus invadenti (meno di 45 gradi sopra l'orizzonte)"},
        {6, "Nastri di Cirrus o Cirrostratus invadenti (piu' di 45 gradi sopra l'orizzonte)"},
        {7, "Cirrostratus con copertura totale del cielo"},
        {8, "Cirrostratus senza copertura del cielo"},
        {9, "Cirrocumulus"},
        {10, "Nubi Alte  non osservate causa oscurità"},
    });

    // CL, short texts for aviation remarks
    Write(t.lowCloudTypeForMetar, {
        {0, "Nessuna nube bassa"},
        {1, "Cumulus"},
        {2, "Cumulus"},
        {3, "Cumulonimbus"},
        {4, "Stratocumulus (da Cu)"},
        {5, "Stratocumulus (da Cu)"},
        {6, "Stratus"},
        {7, "Fractocumulus (cattivo tempo)"},
        {8, "Cumulus"},
        {9, "Cumulonimbus (T-storm)"},
    });

    // CM, short texts for aviation remarks
    Write(t.middleCloudTypeForMetar, {
        {0, "Nessuna nube media"},
        {1, "Altostratus (sottile)"},
        {2, "Altostratus (spessa)"},
        {3, "Altocumulus (sottile)"},
        {4, "Altocumulus (rappezzato)"},
        {5, "Altocumulus"},
        {6, "Altocumulus (da Cu)"},
        {7, "Altocumulus"},
        {8, "Altocumulus"},
        {9, "Altocumulus (caotico)"},
    });

    // CH, short texts for aviation remarks
    Write(t.highCloudTypeForMetar, {
        {0, "Nessuna nube bassa"},
        {1, "Cirrus (filamenti)"},
        {2, "Cirrus (densi)"},
        {3, "Cirrus"},
        {4, "Cirrus"},
        {5, "Cirrus (bassi nel cielo)"},
        {6, "Cirrus (alti nel cielo)"},
        {7, "Cirrostratus (tutto il cielo)"},
        {8, "Cirrostratus (parzialmente)"},
        {9, "Cirrocumulus"},
    });

    // Ds, direction of the ship's movement (WMO 0700)
    Write(t.shipDirection, {
        {0, "Ferma"},
        {1, "Nord-Est"},
        {2, "Est"},
        {3, "Sud-Est"},
        {4, "Sud"},
        {5, "Sud-Ovest"},
        {6, "Ovest"},
        {7, "Nord-Ovest"},
        {8, "Nord"},
        {9, "Sconosciuta"},
    });

    // vs, ship's average speed (WMO 4451)
    Write(t.shipAvSpeed, {
        {0, "0 KTS"},
        {1, "1÷5 KTS"},
        {2, "6÷10 KTS"},
        {3, "11÷15 KTS"},
        {4, "16÷20 KTS"},
        {5, "21÷25 KTS"},
        {6, "26÷30 KTS"},
        {7, "31÷35 KTS"},
        {8, "36÷40 KTS"},
        {9, "sopra 40 KTS"},
    });

    // Ds, short forms
    Write(t.shipDirectionShort, {
        {0, "Ferma"},
        {1, "NE"},
        {2, "E"},
        {3, "SE"},
        {4, "S"},
        {5, "SW"},
        {6, "W"},
        {7, "NW"},
        {8, "N"},
        {9, "unk"},
    });

    // vs, short forms
    Write(t.shipAvSpeedShort, {
        {0, "0"},
        {1, "1-5"},
        {2, "6-10"},
        {3, "11-15"},
        {4, "16-20"},
        {5, "21-25"},
        {6, "26-30"},
        {7, "31-35"},
        {8, "36-40"},
        {9, "> 40"},
    });

    // E', state of the ground with snow or ice (WMO 0975)
    Write(t.snowState, {
        {0, "Copertura del ghiaccio predominante"},
        {1, "Copertura di neve bagnata o compatta per meno della del terreno"},
        {2, "Copertura di neve bagnata o compatta per piu' della del terreno"},
        {3, "Strato compatto e uniforme di neve o neve bagnata che copre l'intero terreno"},
        {4, "Strato compatto non uniforme di neve o neve bagnata che copre l'intero terreno"},
        {5, "Neve asciutta che copre meno della meta' del terreno"},
        {6, "Neve asciutta che copre piu' della meta' del terreno (non interamente)"},
        {7, "Neve asciutta uniforme che copre interamente il terreno"},
        {8, "Strato uniforme di neve asciutta che copre interamente il terreno"},
        {9, "Terreno completamente coperto dalla neve"},
    });

    // sss, snow depth figures that are not a depth (WMO 3889)
    Write(t.snowDepth, {
        {0, "Meno di 0.5 cm"},
        {1, "Copertura nevosa non continua"},
        {2, "Misura impossibile o imprecisa"},
    });

    // C, genus of cloud (WMO 0500); 10 = cloud not visible
    Write(t.typeOfCloud, {
        {0, "Cirrus (Ci)"},
        {1, "Cirrocumulus (Cc)"},
        {2, "Cirrostratus (Cs)"},
        {3, "Altocumulus (Ac)"},
        {4, "Altostratus (As)"},
        {5, "Nimbostratus (Ns)"},
        {6, "Stratocumulus (Sc)"},
        {7, "Stratus (St)"},
        {8, "Cumulo (Cu)"},
        {9, "Cumulonimbus (Cb)"},
        {10, "Nubi non visibili"},
    });

    // ss, sea-surface temperature method (WMO 3850)
    Write(t.seaTemperType, {
        {0, "Immissione"},
        {1, "Immissione"},
        {2, "Contenitore"},
        {3, "Contenitore"},
        {4, "Sensore a contatto"},
        {5, "Sensore a contatto"},
        {6, "Unk"},
        {7, "Unk"},
    });

    // Is, cause of ice accretion on ships (WMO 1751)
    Write(t.shipIceAccretion, {
        {1, "Spruzzi di acqua"},
        {2, "Nebulosita'"},
        {3, "Spruzzi e Nebulosita'"},
        {4, "Pioggia"},
        {5, "Pioggia e Spruzzi"},
    });

    // Rs, rate of ice accretion (WMO 3551)
    Write(t.rateIceAccretion, {
        {0, "Accrescimento nullo"},
        {1, "Accrescimento lento"},
        {2, "Accrescimento rapido"},
        {3, "Decrescita lenta"},
        {4, "Decrescita rapida"},
    });

    // sw, wet-bulb temperature indicator (WMO 3855)
    Write(t.wetTemperType, {
        {0, "Misurata"},
        {1, "Misurata"},
        {2, "Misurata"},
        {5, "Calcolata"},
        {6, "Calcolata"},
        {7, "Calcolata"},
    });

    // ci, sea-ice concentration or arrangement (WMO 0639)
    Write(t.seaIceConcentration, {
        {0, "Ghiaccio non presente"},
        {1, "Presente ma non riportabile"},
        {2, "Concentraz. < 30%, Uniforme"},
        {3, "Concentraz. al 40%, Uniforme"},
        {4, "Concentraz. al 70%, Uniforme"},
        {5, "Concentraz. > 70%, Uniforme"},
        {6, "Non uniforme, blocchi distanti e fermi"},
        {7, "Non uniforme, blocchi vicini e fermi"},
        {8, "Non uniforme, blocchi distanti e mobili"},
        {9, "Non uniforme, blocchi vicini e mobili"},
        {10, "Report non effettuato"},
    });

    // Si, stage of ice development (WMO 3739)
    Write(t.seaIceStage, {
        {0, "Stadio 0"},
        {1, "Stadio 1"},
        {2, "Stadio 2"},
        {3, "Stadio 3"},
        {4, "Stadio 4"},
        {5, "Stadio 5"},
        {6, "Stadio 6"},
        {7, "Stadio 7"},
        {8, "Stadio 8"},
        {9, "Stadio 9"},
        {10, "Report non effettuato"},
    });

    // Di, bearing of the principal ice edge (WMO 0739)
    Write(t.seaIceBearingEdge, {
        {0, "Non disponibile"},
        {1, "Nord-Est"},
        {2, "Est"},
        {3, "Sud-Est"},
        {4, "Sud"},
        {5, "Sud-Ovest"},
        {6, "West"},
        {7, "Nord-Ovest"},
        {8, "Nord"},
        {9, "Report non effettuato"},
        {10, "Non visibile"},
    });

    // bi, ice of land origin (WMO 2877)
    Write(t.iceOfLandOrigin, {
        {0, "Non Presente"},
        {1, "1-5 Iceberg, No Blocchi"},
        {2, "5-10 Iceberg, No Blocchi"},
        {3, "11-20 Iceberg, No Blocchi"},
        {4, "<10 Blocchi, No Iceberg"},
        {5, ">10 Blocchi, No Iceberg"},
        {6, "1-5 Iceberg, con Blocchi"},
        {7, "5-10 Iceberg, con Blocchi"},
        {8, "11-20 Iceberg, con Blocchi"},
        {9, ">20 Iceberg, con Blocchi (Pericolo!)"},
        {10, "Report non effettuato"},
    });

    // zi, present ice situation and trend (WMO 5239)
    Write(t.iceSituation, {
        {0, "Mare aperto, poco ghiaccio"},
        {1, "Facilmente pentrabile, in miglioramento"},
        {2, "Facilmente pentrabile, costante"},
        {3, "Facilmente pentrabile, in peggioramento"},
        {4, "Difficilmente pentrabile, in miglioramento"},
        {5, "Difficilmente pentrabile, costante"},
        {6, "Difficolta' 1 di 4, in peggioramento"},
        {7, "Difficolta' 2 di 4, in peggioramento"},
        {8, "Difficolta' 3 di 4, in peggioramento"},
        {9, "Nave Bloccata, in peggioramento"},
        {10, "Report non effettuato"},
    });

    // weather items of aviation reports by bit number: 28 light, 29 heavy, 30 in the vicinity
    Write(t.weather, {
        {0, "leggero/a"},
        {1, "pezze"},
        {2, "parziale"},
        {3, "in movimento"},
        {4, "Ventoso"},
        {5, "Pioggia Fitta"},
        {6, "Temporale"},
        {7, "Gelo"},
        {8, "Pioviggine"},
        {9, "Pioggia"},
        {10, "Neve"},
        {11, "Grani della Neve"},
        {12, "Cristalli del Ghiaccio"},
        {13, "Pallottole del Ghiaccio"},
        {14, "Grandine"},
        {15, "Pallottole di Neve"},
        {16, "Foschia"},
        {17, "Nebbia"},
        {18, "Fumo"},
        {19, "Cenere Vulcanica"},
        {20, "Polvere"},
        {21, "Sabbia"},
        {22, "Foschia"},
        {23, "Polvere/Sabbia"},
        {24, "Burrasca"},
        {25, "Nube dell'Imbuto"},
        {26, "Tempesta di Sabbia"},
        {27, "Tempesta di Polvere"},
        {28, " (Leggero/a)"},
        {29, " (Forte)"},
        {30, "in Vicinanza"},
        {31, "Precipitazione non identificata"},  // UP of an automatic station
    });
}
