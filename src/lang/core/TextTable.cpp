#include "lang/core/TextTable.h"

#include <algorithm>
#include <array>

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
});

constexpr bool isOrderedById() {
    for (std::size_t i = 1; i < kTexts.size(); ++i)
        if (kTexts[i - 1].id >= kTexts[i].id)
            return false;
    return true;
}
static_assert(isOrderedById(), "the text table must stay ordered by ID");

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

std::span<const TextEntry> allTexts() {
    return kTexts;
}

} // namespace kestrova::lang
