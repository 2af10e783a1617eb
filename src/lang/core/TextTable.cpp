#include "lang/core/TextTable.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kestrova::lang {

namespace {

// Ordered by ID. Trailing blanks and single-blank entries are part of the texts.
constexpr std::array kTexts = std::to_array<TextEntry>({
    // German
    {1, "Hyperfokale Distanz- / Schärfentiefe Rechner"},
    {2, "&Datei"},
    {3, "&Abbruch"},
    {4, "&Programm"},
    {5, "&Hyperfokale Distanz Rechner"},
    {6, "&Bracketing Rechner"},
    {7, "&Extras"},
    {8, "&Sprache/Language"},
    {9, "&Hilfe"},
    {10, "&Info / Version"},
    {138, "Verschlusszeit"},
    {139, "Anz. Bilder/Position"},
    {140, "EV Schrittweite"},
    {141, "Blendenwert"},
    {142, "dunkel"},
    {143, "Verschlusszeiten [1/s]"},
    {144, "hell"},
    {145, "Berechnen"},
    {146, "Zum Hauptmenü"},
    {230, "Info / Version"},
    {232, "Version 7.0  (04. August 2010)"},
    {233, "Ersteller: Programm und Dokumentation"},
    {234, "Kestrova Project (kestrova@example.org)"},
    {235, "12345 Musterstadt / Deutschland"},
    {236, "Die Software ist für den Eigengebrauch frei und kann auf meiner Web Site "
          "heruntergeladen werden."},
    {237, "www.example.org/kestrova/kestrova.zip"},
    {238, "© Kestrova Project"},
    {240, "Die Software basiert auf den allgemein bekannten Fromeln für die Berechnung der "
          "hyperfokalen Distanz"},
    {241, "und der Schärfentiefe. Nicht berücksichtigt sind bei kleinen Blendenöffnungen die "
          "Lichtbrechung an der"},
    {242, "Blende und der optimale Blendenwert für ein bestimmtes Objektiv. Dies sind weitere "
          "Einflüsse, welche die "},
    {243, "Hyperfokale Distanz-/Schärfentiefe- und Bracketing Rechner"},
    {244, "https://www.example.org/kestrova"},
    {245, "Verschlusszeit für den hellsten Bereich im Panorama"},
    {246, "Pfeiltasten für die Wahl der Verschlusszeit"},
    {247, "EV- oder Lichtwert-Schritteweite zwischen den einzelnen Bildern pro Kamera-Position"},
    {248, "Pfeitasten für die Wahl der Lichtwert-Schrittweite"},
    {249, "Anzahl Bilder pro Kamera-Position (Bildserie)"},
    {250, "Pfeiltasten für die Wahl der Anzahl Bilder pro Kamera-Position"},
    {251, "Gewählte Blende für das gesamte Panorama"},
    {252, "Pfeiltasten für die Wahl der Blende"},
    {253, "Anzeige der Verschlusszeiten für die einzelnen Bilder pro Kamera-Position"},
    {254, "Schärfe des Bildes beeinflussen."},
    {255, "Brennweite [mm]"},
    {256, "Blende"},
    {257, "Zerstreukreis (CoC) [µm]"},
    {258, "Hyperfokale"},
    {259, "Distanz [m]"},
    {260, "Eingestellte"},
    {261, "Schärfeebene [m]"},
    {262, "Fernpunkt [m]"},
    {263, "Anteil in [%]"},
    {264, "Nahpunkt [m]"},
    {265, "Anteil in [%]"},
    {266, "Berechnen"},
    {267, "Hauptmenü"},
    {268, "Schärfentiefe"},
    {269, "total in [m]"},
    {301, "Eingabe der aufgedruckten Objektivbrennweite in [mm]"},
    {302, "Eingabe des einzustellenden Bledenwertes"},
    {303, "Eingabe des Zerstreukreises in [µm], abhängig von der Sensorgrösse. "
          "Näherungsweise: Sensordiagonale [mm] dividiert durch 1500."},
    {304, "Eingabe der eingestellten Distanz zur scharfgestellten Ebene [m] "},
    {305, "Berechnete Distanz zum Fernpunkt in [m], bis zu diesem das Bild gerade noch scharf "
          "sein wird."},
    {306, "Berechneter Anteil des Schärfenbereiches in [%], gemessen von der eingestellten "
          "Fokus Distanz bis zum Fernpunkt."},
    {307, "Berechnete Distanz vom Objektiv zum Nahpunkt in [m], ab welcher das Bild scharf sein "
          "wird."},
    {308, "Berechneter Anteil des Schärfenbereiches in [%], gemessen vom Nahpunkt bis hin zur "
          "eingestellten Fokus Distanz."},
    {309, "Berechneter gesamter Schärfenbereich in [m], gemessen vom Nahpunkt bis hin zum "
          "Fernpunkt."},
    {310, "Berechnete hyperfokale Distanz in [m], gemessen ab Objektiv."},
    {311, "Einheit"},

    // English
    {1001, "Hyperfocal Distance / Depth of Field Calculator"},
    {1002, "&File"},
    {1003, "&Exit"},
    {1004, "&Program"},
    {1005, "&Hyperfocal Distance Calculator"},
    {1006, "&Bracketing Calculator"},
    {1007, "&Extras"},
    {1008, "&Sprache/Language"},
    {1009, "&Help"},
    {1010, "&Info / Version"},
    {1138, "Shutter speed"},
    {1139, "No. of pic/position"},
    {1140, "EV-Step size"},
    {1141, "Aperture"},
    {1142, "dark"},
    {1143, "Shutter speeds [1/s]"},
    {1144, "bright"},
    {1145, "Calculate"},
    {1146, "Back to Main Menu"},
    {1232, "Version 7.0  (04. August 2010)"},
    {1233, "Program und Documentation developed by:"},
    {1234, "Kestrova Project (kestrova@example.org)"},
    {1235, "12345 Musterstadt / Germany"},
    {1236, "The software is free for not commercial distribution and is downloadable on my Web "
           "Site:"},
    {1237, "www.example.org/kestrova/kestrova.zip"},
    {1238, "© Kestrova Project"},
    {1240, "The software is based on commonly used formulas to calculate Hyperfocal Distance and "
           "Depth of Field. "},
    {1241, "Diffraction and the lens quality concerning different apertures are not taken into "
           "account."},
    {1242, " "},
    {1243, "Hyperfocal Distance / Depth of Field and Bracketing Calculator "},
    {1244, "https://www.example.org/kestrova"},
    {1245, "Shutter speed for the brightest part in the panorama"},
    {1246, "Arrows to select the shutter speed"},
    {1247, "Exposure value (EV) steps between two pictures"},
    {1248, "Arrows to select the exposure value (EV) steps"},
    {1249, "No. of pictures to capture for each camera position"},
    {1250, "Arrows to select the no. of pictures on each camera position"},
    {1251, "Aperture value for the whole panorama"},
    {1252, "Arrows to select the Aperture value"},
    {1253, "Shutter speeds to select for each camera position"},
    {1254, " "},
    {1255, "Focal Length [mm]"},
    {1256, "Aperture"},
    {1257, "Circle of Confusion (CoC) [µm]"},
    {1258, "Hyperfocal"},
    {1259, "Distance [m]"},
    {1260, " "},
    {1261, "Focus Plain [m]"},
    {1262, "Far Point [m]"},
    {1263, "Amount in [%]"},
    {1264, "Near Point [m]"},
    {1265, "Amount in [%]"},
    {1266, "Calculate"},
    {1267, "Main Menu"},
    {1268, "Depth of Field"},
    {1269, "total in [m]"},
    {1296, "Amount [%]"},
    {1297, "Depth of Field"},
    {1298, "total in [m]"},
    {1299, "Calculate"},
    {1300, "Main Menu"},
    {1301, "Input for the selected focal length in [mm], marked on the lens."},
    {1302, "Input for the selected Aperture"},
    {1303, "Input for the selected Circle of Confusion in [µm]. This value depends on the Sensor "
           "size. Diagonal of Sensor in [mm] divided by 1500 (approximately)."},
    {1304, "Adjusted distance in [m], measured from the lens to the focus plain."},
    {1305, "Calculated distance in [m], measured from the lens to the far point. Up to this "
           "distance the image will be sharp."},
    {1306, "Calculated range of sharpness in [%], measured from the adjusted focus plain "
           "distance to the far point."},
    {1307, "Calculated distance in [m], measured from the lens to the near point. From this "
           "distance the image will be sharp to the far point."},
    {1308, "Calculated range of sharpness in [%], measured from the near point to the adjusted "
           "focus plain distance."},
    {1309, "Calculated range of sharpness in [m], measured from the nearpoint to the far point."},
    {1310, "Calculated hyperfocal distance in [m], measured from the lens."},
    {1311, "Unit"},

});

// The windows the program added beyond its first four (tags 400 to 599): the scene planner
// (400 to 499) and the panorama planner (500 to 599). A table of its own, so that the first four
// windows' table above stays as it was.
constexpr std::array kAddedTexts = std::to_array<TextEntry>({
    // German: the scene planner
    {400, "&Szenenplaner"},
    {401, "Objektiv und Szene"},
    {402, "Brennweite [mm]"},
    {403, "Zerstreukreis (CoC) [\u00b5m]"},
    {404, "Scharf ab"},
    {405, "Scharf bis"},
    {406, "unendlich"},
    {407, "Einheit"},
    {408, "Meter"},
    {409, "Fu\u00df"},
    {410, "Fu\u00df und Zoll (5' 7.5\")"},
    {411, "Berechnen"},
    {412, "Ergebnis"},
    {413, "Blende"},
    {414, "Scharfstellen auf"},
    {415, "Nahpunkt"},
    {416, "Fernpunkt"},
    {417, "Sch\u00e4rfentiefe"},
    {418, "Hyperfokale Distanz"},
    {419, "Beugung"},
    {420, "Fokusstapel"},
    {421, "Blende des Stapels"},
    {422, "Stapel berechnen"},
    {423, "Aufnahmen"},
    {424, "Nr."},
    {425, "Fokus"},
    {426, "Nahpunkt"},
    {427, "Fernpunkt"},
    {428, "Kopieren"},
    {429, "Hauptmen\u00fc"},
    {430, "Brennweite des Objektivs in [mm]."},
    {431, "Entfernung, ab der alles scharf sein soll."},
    {432, "Entfernung, bis zu der alles scharf sein soll."},
    {440, "Die Brennweite ist keine Zahl."},
    {441, "Der Zerstreukreis ist kein Sensorformat der Liste und keine Zahl."},
    {442, "Die nahe Grenze ist keine Entfernung."},
    {443, "Die ferne Grenze ist keine Entfernung."},
    {444, "Die Brennweite muss gr\u00f6\u00dfer als 0 sein."},
    {445, "Der Zerstreukreis muss gr\u00f6\u00dfer als 0 \u00b5m sein."},
    {446, "Die nahe Grenze muss gr\u00f6\u00dfer als 0 sein."},
    {447, "Die ferne Grenze muss hinter der nahen liegen."},
    {448, "Die nahe Grenze muss weiter entfernt sein als die Brennweite."},
    {449, "Diese Grenzen ergeben keine hyperfokale Distanz jenseits der Brennweite."},
    {450, "Der Stapel br\u00e4uchte mehr als 999 Aufnahmen: eine gr\u00f6\u00dfere Blendenzahl "
          "oder engere Grenzen w\u00e4hlen."},
    {451, "unendlich"},
    {452, "keine bis f/90 (n\u00f6tig: f/"},
    {453, ") \u2013 Fokusstapel"},
    {454, "keine bei f/"},
    {455, "sichtbar bei f/"},
    {456, "; gr\u00f6\u00dfte Blende ohne: f/"},
    {457, "; bei jeder Blende der Liste"},

    // German: the panorama planner
    {500, "&Panorama-Planer"},
    {501, "Verschlusszeit (hellster Bereich)"},
    {503, "EV Schrittweite"},
    {504, "Anz. Bilder/Position"},
    {505, "EV Raster"},
    {506, "Kamera-Positionen"},
    {507, "Intervall zwischen zwei Bildern [s]"},
    {508, "Drehen und Beruhigen je Position [s]"},
    {509, "Blendenwert"},
    {510, "ISO"},
    {511, "Belichtungszeiten je Position (B: Bulb)"},
    {512, "dunkel"},
    {513, "hell"},
    {514, "Zeit je Position"},
    {515, "Gesamtzeit Panorama"},
    {516, "Bilder insgesamt"},
    {517, "Zurück auf die Skala"},
    {518, "&Kopieren"},
    {519, "&Speichern …"},
    {520, "Zum &Hauptmenü"},
    {521, "Bulb"},
    {530, "Die Serie liegt ganz auf der Skala."},
    {531, "Die Serie um %1 EV verkürzen:"},
    {532, "Blende um %1 Stufen öffnen, f/%2 → f/%3"},
    {533, "Blende öffnen: auf der Skala nicht möglich"},
    {534, "oder ISO erhöhen, %1 → %2"},
    {540, "Die Anzahl der Kamera-Positionen muss zwischen 1 und 10000 liegen."},
    {541, "Das Intervall muss zwischen 0 und 3600 s liegen."},
    {542, "Drehen und Beruhigen muss zwischen 0 und 3600 s liegen."},
    {543, "Der ISO-Wert muss zwischen 1 und 1000000 liegen."},
    {544, "Das längste Bild bräuchte %1 s, mehr als einen Tag: kürzere Verschlusszeit, kleinere "
          "EV-Schrittweite oder weniger Bilder wählen."},
    {545, "Die Verschlusszeit '%1' gibt es auf der %2-EV-Skala nicht."},
    {546, "Die EV-Schrittweite '%1' gibt es im %2-EV-Raster nicht (%3)."},
    {547, "Die Anzahl Bilder '%1' ist keine von 3, 5, 7, 9, 11, 13, 15."},
    {548, "Den Blendenwert '%1' gibt es auf der %2-EV-Skala nicht."},
    {560, "Plan speichern"},
    {561, "CSV-Datei (*.csv)"},
    {562, "JSON-Datei (*.json)"},
    {563, "%1 gibt es schon. Ersetzen?"},
    {564, "Der Plan wurde nicht gespeichert: im Ordner %1 kann keine Datei angelegt werden "
          "(schreibgeschützt oder nicht vorhanden). Eine vorhandene Datei bleibt unverändert."},
    {565, "Der Plan wurde nicht gespeichert: %1 konnte nicht geschrieben werden (Datenträger "
          "voll?). Eine vorhandene Datei bleibt unverändert."},
    {567, "Plan gespeichert: %1"},
    {568, "Plan in die Zwischenablage kopiert."},
    {570, "Panorama-Plan"},
    {572, "Bild"},
    {573, "Belichtung"},
    {574, "Sekunden"},

    // German: kestrova-calc's messages
    {900, "Mehr mit 'kestrova-calc --help'."},
    {901, "kein Befehl angegeben (%1)"},
    {902, "unbekannter Befehl '%1'"},
    {903, "unbekannte Option '%1'"},
    {904, "Option '%1' braucht einen Wert (%1=...)"},
    {905, "%1=... fehlt"},
    {906, "%1 nimmt %2, nicht '%3'"},
    {907, "oder"},
    {908, "%1: '%2' ist keine Zahl"},
    {909, "%1: '%2' liegt au\u00dferhalb des Bereichs %3 bis %4"},
    {910, "%1: '%2' steht nicht in der Liste (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)"},
    {911, "%1: '%2' ist der Anfang mehrerer Sensorformate: %3"},
    {912, "%1: '%2' ist weder ein Sensorformat der Liste (%3) noch eine Zahl von Mikrometern"},
    {913, "%1: '%2' l\u00e4uft r\u00fcckw\u00e4rts"},
    {914, "%1: keine Entfernung angegeben"},
    {915, "Zeile %1: %2"},
    {916, "%1 Felder statt %2 (%3)"},
    {917, "Einheit, Brennweite, Blende, Zerstreukreis, Entfernung"},
    {918, "Raster, Positionen von Verschlusszeit, EV-Schrittweite und Bildanzahl"},
    {919, "die Einheit '%1' ist weder m noch ft"},
    {920, "das Raster '%1' ist weder 1/3 noch 1/2"},
    {921, "%1 '%2' ist keine Position von %3 bis %4"},
    {922, "Position der Verschlusszeit"},
    {923, "Position der EV-Schrittweite"},
    {924, "Position der Bildanzahl"},
    {925, "l\u00e4nger als %1 Bytes; abgewiesen"},
    {926, "enth\u00e4lt ein NUL-Byte; abgewiesen"},
    // English: the scene planner
    {1400, "&Scene Planner"},
    {1401, "Lens and scene"},
    {1402, "Focal length [mm]"},
    {1403, "Circle of confusion (CoC) [\u00b5m]"},
    {1404, "Sharp from"},
    {1405, "Sharp up to"},
    {1406, "infinity"},
    {1407, "Unit"},
    {1408, "metres"},
    {1409, "feet"},
    {1410, "feet and inches (5' 7.5\")"},
    {1411, "Compute"},
    {1412, "Result"},
    {1413, "F-number"},
    {1414, "Focus at"},
    {1415, "Near limit"},
    {1416, "Far limit"},
    {1417, "Total depth"},
    {1418, "Hyperfocal distance"},
    {1419, "Diffraction"},
    {1420, "Focus stack"},
    {1421, "F-number of the stack"},
    {1422, "Plan stack"},
    {1423, "Shots"},
    {1424, "No."},
    {1425, "Focus"},
    {1426, "Near limit"},
    {1427, "Far limit"},
    {1428, "Copy"},
    {1429, "Main menu"},
    {1430, "Focal length of the lens in [mm]."},
    {1431, "Distance from which everything must be sharp."},
    {1432, "Distance up to which everything must be sharp."},
    {1440, "The focal length is no number."},
    {1441, "The circle of confusion is neither a sensor format of the list nor a number."},
    {1442, "The near limit is no distance."},
    {1443, "The far limit is no distance."},
    {1444, "The focal length must be above 0."},
    {1445, "The circle of confusion must be above 0 \u00b5m."},
    {1446, "The near limit must be above 0."},
    {1447, "The far limit must lie beyond the near limit."},
    {1448, "The near limit must lie farther away than the focal length."},
    {1449, "These limits give no hyperfocal distance beyond the focal length."},
    {1450, "The stack would need more than 999 shots: choose a larger f-number or closer limits."},
    {1451, "infinity"},
    {1452, "none up to f/90 (needed: f/"},
    {1453, ") \u2013 focus stack"},
    {1454, "none at f/"},
    {1455, "visible at f/"},
    {1456, "; largest f-number without: f/"},
    {1457, "; at every f-number of the list"},

    // English: the panorama planner
    {1500, "&Panorama Planner"},
    {1501, "Shutter speed (brightest part)"},
    {1503, "EV step"},
    {1504, "Pictures per position"},
    {1505, "EV raster"},
    {1506, "Camera positions"},
    {1507, "Interval between two pictures [s]"},
    {1508, "Move and settle per position [s]"},
    {1509, "Aperture"},
    {1510, "ISO"},
    {1511, "Exposures per position (B: bulb)"},
    {1512, "dark"},
    {1513, "bright"},
    {1514, "Time per position"},
    {1515, "Whole panorama"},
    {1516, "Frames"},
    {1517, "Back on the scale"},
    {1518, "&Copy"},
    {1519, "&Save…"},
    {1520, "Back to &Main Menu"},
    {1521, "Bulb"},
    {1530, "The whole series is on the scale."},
    {1531, "Shorten the series by %1 EV:"},
    {1532, "open the aperture by %1 stops, f/%2 → f/%3"},
    {1533, "open the aperture: not possible on the scale"},
    {1534, "or raise the ISO, %1 → %2"},
    {1540, "The number of camera positions must be from 1 to 10000."},
    {1541, "The interval must be from 0 to 3600 s."},
    {1542, "The move-and-settle time must be from 0 to 3600 s."},
    {1543, "The ISO must be from 1 to 1000000."},
    {1544, "The longest picture would take %1 s, more than a day: choose a shorter shutter speed, "
           "smaller EV steps or fewer pictures."},
    {1545, "The shutter speed '%1' is not on the %2 EV scale."},
    {1546, "The EV step '%1' is not one of the %2 EV raster (%3)."},
    {1547, "The number of pictures '%1' is none of 3, 5, 7, 9, 11, 13, 15."},
    {1548, "The aperture '%1' is not on the %2 EV scale."},
    {1560, "Save plan"},
    {1561, "CSV file (*.csv)"},
    {1562, "JSON file (*.json)"},
    {1563, "%1 already exists. Replace it?"},
    {1564, "The plan was not saved: no file can be created in the folder %1 (read-only or gone). "
           "An existing file stays unchanged."},
    {1565, "The plan was not saved: %1 could not be written (disk full?). An existing file stays "
           "unchanged."},
    {1567, "Plan saved: %1"},
    {1568, "Plan copied to the clipboard."},
    {1570, "Panorama plan"},
    {1572, "Picture"},
    {1573, "Exposure"},
    {1574, "Seconds"},
    // English: kestrova-calc's messages
    {1900, "Try 'kestrova-calc --help'."},
    {1901, "no command given (%1)"},
    {1902, "unknown command '%1'"},
    {1903, "unknown option '%1'"},
    {1904, "option '%1' needs a value (%1=...)"},
    {1905, "%1=... is missing"},
    {1906, "%1 takes %2, not '%3'"},
    {1907, "or"},
    {1908, "%1: '%2' is no number"},
    {1909, "%1: '%2' is outside the range %3 to %4"},
    {1910, "%1: '%2' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)"},
    {1911, "%1: '%2' starts more than one sensor format: %3"},
    {1912, "%1: '%2' is neither a sensor format of the list (%3) nor a number of micrometres"},
    {1913, "%1: '%2' runs backwards"},
    {1914, "%1: no distance given"},
    {1915, "line %1: %2"},
    {1916, "%1 fields instead of %2 (%3)"},
    {1917, "unit, focal length, f-number, circle of confusion, focus distance"},
    {1918, "raster, shutter-speed, EV-step and picture-count positions"},
    {1919, "the unit '%1' is neither m nor ft"},
    {1920, "the raster '%1' is neither 1/3 nor 1/2"},
    {1921, "%1 '%2' is no position from %3 to %4"},
    {1922, "shutter-speed position"},
    {1923, "EV-step position"},
    {1924, "picture-count position"},
    {1925, "longer than %1 bytes; refused"},
    {1926, "holds a NUL byte; refused"},
});

constexpr bool isOrderedById(std::span<const TextEntry> texts) {
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (texts[i - 1].id >= texts[i].id)
            return false;
    return true;
}
static_assert(isOrderedById(kTexts), "the text table must stay ordered by ID");
static_assert(isOrderedById(kAddedTexts), "the added texts must stay ordered by ID");

} // namespace

std::string_view textIn(std::span<const TextEntry> entries, int id) {
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const TextEntry& e, int wanted) { return e.id < wanted; });
    return found != entries.end() && found->id == id ? found->text : std::string_view{};
}

std::string_view textForId(int id) {
    return textIn(kTexts, id);
}

std::string_view textForTag(int tag, int offset) {
    // The stored offset may be any integer; a sum beyond the integer range is no ID either.
    const long long id = static_cast<long long>(tag) + offset;
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        return {};
    // By the tag, not the sum: with an offset that is no language (500, say) the first four
    // windows' tags must not land on the added windows' texts.
    const bool added = tag >= kFirstAddedTag && tag <= kLastAddedTag;
    return textIn(added ? std::span<const TextEntry>(kAddedTexts) : kTexts, static_cast<int>(id));
}

std::span<const TextEntry> allTexts() {
    return kTexts;
}

std::span<const TextEntry> addedTexts() {
    return kAddedTexts;
}

} // namespace kestrova::lang
