/*
 * Stores the programs' texts in two compile-time tables of ID and text, both sorted by ascending
 * ID, with the German texts at the tag itself and the English ones at the tag plus 1000. Static
 * assertions stop the build if either table falls out of order, because every lookup is a binary
 * search that depends on that order. tagged() is the main path: lookUp() adds the language's
 * offset to the tag, reads the language's own column if it has one, and otherwise picks the
 * first-windows table or the added table by the tag's range. tagged() then fills the pattern's %1
 * to %9 from its arguments. withoutMnemonic() strips the '&' accelerator marks from a caption, and
 * allTexts() and addedTexts() hand out the two tables whole.
 */
#include "lang/core/TextTable.h"

#include "lang/core/OwnTexts.h"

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

// The texts the program added beyond its first four windows (tags 400 to 999): the scene
// planner (400 to 499), the panorama planner (500 to 599, its camera layout 600 to 699, its shot
// list and stitcher project 700 to 799), the planners' pictures (800 to 899) and kestrova-calc's
// messages (900 to 999). A table of its own, so that the first four windows' table above stays
// as it was.
constexpr std::array kAddedTexts = std::to_array<TextEntry>({
    // German: the scene planner
    {400, "&Szenenplaner"},
    {401, "Objektiv und Szene"},
    {402, "&Brennweite [mm]"},
    {403, "&Zerstreuungskreis (CoC) [\u00b5m]"},
    {404, "Scharf &ab"},
    {405, "Scharf b&is"},
    {406, "&unendlich"},
    {407, "Einheit"},
    {408, "&Meter"},
    {409, "&Fu\u00df"},
    {410, "Fu\u00df und Z&oll (5' 7.5\")"},
    {411, "Be&rechnen"},
    {412, "Ergebnis"},
    {413, "Blende"},
    {414, "Scharfstellen auf"},
    {415, "Nahpunkt"},
    {416, "Fernpunkt"},
    {417, "Sch\u00e4rfentiefe"},
    {418, "Hyperfokale Distanz"},
    {419, "Beugung"},
    {420, "Fokusstapel"},
    {421, "Blende des S&tapels"},
    {422, "Stapel b&erechnen"},
    {423, "Aufnahmen"},
    {424, "Nr."},
    {425, "Fokus"},
    {426, "Nahpunkt"},
    {427, "Fernpunkt"},
    {428, "&Kopieren"},
    {429, "&Hauptmen\u00fc"},
    {430, "Brennweite des Objektivs in [mm]."},
    {431, "Entfernung, ab der alles scharf sein soll."},
    {432, "Entfernung, bis zu der alles scharf sein soll."},
    {433, "Szenenplaner"},
    {439, "Speichern \u2026"},
    {440, "Die Brennweite ist keine Zahl."},
    {441, "Der Zerstreuungskreis ist kein Sensorformat der Liste und keine Zahl."},
    {442, "Die nahe Grenze ist keine Entfernung."},
    {443, "Die ferne Grenze ist keine Entfernung."},
    {444, "Die Brennweite muss gr\u00f6\u00dfer als 0 sein."},
    {445, "Der Zerstreuungskreis muss gr\u00f6\u00dfer als 0 \u00b5m sein."},
    {446, "Die nahe Grenze muss gr\u00f6\u00dfer als 0 sein."},
    {447, "Die ferne Grenze muss hinter der nahen liegen."},
    {448, "Vom Objektiv aus gemessen muss jede Entfernung l\u00e4nger sein als die Brennweite, "
          "also mehr als %1."},
    {450, "Der Stapel br\u00e4uchte mehr als 999 Aufnahmen: eine gr\u00f6\u00dfere Blendenzahl "
          "oder engere Grenzen w\u00e4hlen."},
    {451, "unendlich"},
    {452, "keine bis f/90 (n\u00f6tig: f/%1) \u2013 Fokusstapel"},
    {454, "keine bei f/%1"},
    {455, "sichtbar bei f/%1"},
    {456, "; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/%1"},
    {457, "; bei jeder Blendenzahl der Liste"},
    {460,
     "Sch\u00e4rfentiefe nach der Formel der d\u00fcnnen Linse. Die herk\u00f6mmliche Formel des "
     "Sch\u00e4rfentiefe-Rechners ergibt mehr: im Nahbereich etwa das (1 + m)-Fache (m: "
     "Abbildungsma\u00dfstab), nahe der hyperfokalen Distanz einen ferneren Fernpunkt."},
    {461, "Abbildungsma\u00dfstab"},
    {462, "Effektive Blende"},
    {463, "Schritt [mm]"},
    {464, "ab &Sensorebene (Entfernungsskala, \u29b5-Marke)"},
    {465, "ab Ob&jektiv"},
    {466, "Von der Sensorebene aus gemessen ist keine Entfernung k\u00fcrzer als die vierfache "
          "Brennweite, also mindestens %1."},
    {467, "Die \u00dcberlappung muss zwischen 0 und 50 % liegen."},
    {468, "Entfernungen gemessen"},
    {469, "\u00dcberlappung [%]"},
    {480, "Kleinbild (Vollformat) 36 \u00d7 24"},
    {481, "APS-H (1,3\u00d7) 27,9 \u00d7 18,6"},
    {482, "APS-C (1,5\u00d7) 23,6 \u00d7 15,6"},
    {483, "APS-C (1,6\u00d7) 22,3 \u00d7 14,9"},
    {484, "Micro Four Thirds 17,3 \u00d7 13"},
    {485, "1 Zoll 13,2 \u00d7 8,8"},
    {486, "Mittelformat 44 \u00d7 33"},
    {487, "Mittelformat 6 \u00d7 4,5"},
    {488, "Mittelformat 6 \u00d7 6"},
    {489, "Eigenes Format"},

    // German: the panorama planner
    {500, "&Panorama-Planer"},
    {501, "Verschlusszeit (hellster Bereich)"},
    {502, "Panorama-Planer"},
    {503, "EV-Schrittweite"},
    {504, "Bilder je Position"},
    {505, "EV-Raster"},
    {506, "Kamerapositionen"},
    {507, "Intervall zwischen zwei Bildern [s]"},
    {508, "Drehen und Ausschwingen je Position [s]"},
    {509, "Blende"},
    {510, "ISO"},
    {511, "Belichtungszeiten je Position (B: Bulb)"},
    {512, "dunkel"},
    {513, "hell"},
    {514, "Zeit je Position"},
    {515, "Gesamtzeit des Panoramas"},
    {516, "Bilder insgesamt"},
    {517, "Zur\u00fcck auf die Verschlusszeitenskala"},
    {518, "&Kopieren"},
    {519, "&Speichern …"},
    {520, "Zum &Hauptmenü"},
    {521, "Bulb"},
    {530, "Die ganze Serie liegt auf der Verschlusszeitenskala."},
    {531, "Die Serie um %1 EV verkürzen:"},
    {532, "Blende um %1 Blendenstufen \u00f6ffnen, f/%2 \u2192 f/%3"},
    {533, "Blende \u00f6ffnen: auf der Blendenskala nicht m\u00f6glich"},
    {534, "oder ISO erhöhen, %1 → %2"},
    {540, "Die Anzahl der Kamerapositionen muss zwischen 1 und 10000 liegen."},
    {541, "Das Intervall muss zwischen 0 und 3600 s liegen."},
    {542, "Die Zeit f\u00fcr Drehen und Ausschwingen muss zwischen 0 und 3600 s liegen."},
    {543, "Der ISO-Wert muss zwischen 1 und 1000000 liegen."},
    {544, "Das längste Bild bräuchte %1 s, mehr als einen Tag: kürzere Verschlusszeit, kleinere "
          "EV-Schrittweite oder weniger Bilder wählen."},
    {545, "Die Verschlusszeit '%1' gibt es auf der %2-EV-Skala nicht."},
    {546, "Die EV-Schrittweite '%1' gibt es im %2-EV-Raster nicht (%3)."},
    {547, "Die Anzahl Bilder '%1' ist keine von 3, 5, 7, 9, 11, 13, 15."},
    {548, "Die Blende '%1' gibt es auf der %2-EV-Skala nicht."},
    {560, "Plan speichern"},
    {561, "CSV-Datei (*.csv)"},
    {562, "JSON-Datei (*.json)"},
    {563, "%1 gibt es schon. Ersetzen?"},
    {567, "Plan gespeichert: %1"},
    {568, "Plan in die Zwischenablage kopiert."},
    {570, "Panorama-Plan"},
    {572, "Bild"},
    {573, "Belichtung"},
    {574, "Sekunden"},
    // German: the Save path of every plan
    {580, "Der Plan wurde nicht gespeichert: im Ordner %1 kann keine Datei angelegt werden "
          "(schreibgeschützt oder nicht vorhanden). Eine vorhandene Datei bleibt unverändert."},
    {581, "Der Plan wurde nicht gespeichert: %1 ist keine gewöhnliche Datei (ein Ordner, ein "
          "Gerät, eine Pipe oder eine Verknüpfung ins Leere) und bleibt, wie es ist."},
    {582, "Der Plan wurde nicht gespeichert: die Datei %1 ist schreibgeschützt und bleibt "
          "unverändert."},
    {583, "Der Plan wurde nicht gespeichert: der Datenträger von %1 ist voll. Eine vorhandene "
          "Datei bleibt unverändert."},
    {584, "Der Plan wurde nicht gespeichert: %1 würde größer, als die Dateigrößen-Grenze "
          "(ulimit -f) erlaubt. Eine vorhandene Datei bleibt unverändert."},
    {585, "Der Plan wurde nicht gespeichert: %1 konnte nicht geschrieben werden. Eine vorhandene "
          "Datei bleibt unverändert."},
    // German: the panorama planner's camera layout
    {600, "Aufnahmepositionen aus dem Objektiv"},
    {601, "Bildwinkel (entlang \u00d7 quer zur Reihe)"},
    {602, "Reihen"},
    {603, "Neigung"},
    {604, "Bilder"},
    {605, "Drehschritt"},
    {606, "\u00dcberlappung"},
    {607, "Zenitaufnahme"},
    {608, "Nadiraufnahme"},
    {609, "ja"},
    {610, "nein"},
    {611, "Kamerapositionen"},
    {612, "Aufnahmen in dieser Reihenfolge"},
    {613, "Drehung"},
    {620, "Brennweite und Sensor ergeben in dieser Projektion keinen Bildwinkel."},
    {621, "Die \u00dcberlappung muss zwischen 0 und 75 % liegen."},
    {622, "Der Schwenkbereich muss gr\u00f6\u00dfer als 0 und h\u00f6chstens 360\u00b0 sein."},
    {623, "Der Neigungsbereich muss zwischen \u221290 und 90\u00b0 liegen, sein unteres Ende "
          "nicht \u00fcber dem oberen."},
    {624, "Eine Reihe braucht %1 Bilder; so viele Rasterstellungen bietet der Panoramakopf "
          "nicht."},
    {625, "Der Plan br\u00e4uchte mindestens %1 Kamerapositionen, mehr als 10000."},
    {630, "Brennweite [mm]"},
    {631, "Sensor"},
    {632, "Breite \u00d7 H\u00f6he [mm]"},
    {633, "Ausrichtung"},
    {634, "Querformat"},
    {635, "Hochformat"},
    {636, "Projektion"},
    {637, "rektilinear"},
    {638, "Fisheye fl\u00e4chentreu"},
    {639, "Fisheye \u00e4quidistant"},
    {640, "\u00dcberlappung [%]"},
    {641, "Schwenkbereich [\u00b0]"},
    {642, "Neigung von [\u00b0]"},
    {643, "bis [\u00b0]"},
    {644, "Rundung je Reihe"},
    {645, "keine"},
    {646, "auf gerade Anzahl"},
    {647, "auf die Rasterstellungen des Panoramakopfs"},
    {648, "Rasterstellungen des Panoramakopfs"},
    {649, "Kamerapositionen aus dem &Layout"},
    {650, "Positionen im Layout"},
    {651, "Reihe %1"},
    {652, "In Verwendung: der Plan rechnet mit den %1 Kamerapositionen des Layouts."},
    {653, "Nicht in Verwendung: die Kamerapositionen sind von Hand gesetzt (%1)."},
    {654, "'%1' ist kein Format Breite \u00d7 H\u00f6he in mm (etwa 36x24)."},
    {655, "'%1' ist keine Liste von Bildzahlen (etwa 6, 8, 10, 12)."},
    {656, "Zenit"},
    {657, "Nadir"},

    // German: kestrova-calc's messages
    {700, "Aufnahmeliste"},
    {701, "Bild"},
    {702, "Position"},
    {703, "Belichtung [s]"},
    {704, "EV unter dem hellsten"},
    {710, "Die Aufnahmeliste braucht die Kamerapositionen aus dem Objektiv: --focal-length=MM "
          "--sensor=BxH --orientation=landscape|portrait."},
    {720, "%1 Bilder angegeben, der Plan erwartet %2 (%3 Positionen \u00d7 %4 Belichtungen); "
          "nichts geschrieben."},
    {721, "%1 ist kein Panoramaplan dieses Programms mit Kamerapositionen aus dem Objektiv; "
          "nichts geschrieben."},
    {722, "Der Plan %1 nennt keine Blende; ohne sie stimmen die Belichtungswerte nicht. Planen "
          "Sie mit Blende (--aperture); nichts geschrieben."},
    {723, "Der Plan %1 kann nicht gelesen werden; nichts geschrieben."},
    {724, "Das Bild %1 kann nicht gelesen werden; nichts geschrieben."},
    {725, "%1 ist kein JPEG-, PNG- oder TIFF-Bild, dessen Gr\u00f6\u00dfe sich lesen l\u00e4sst; "
          "nichts geschrieben."},
    {726, "Der Name %1 enth\u00e4lt ein doppeltes Anf\u00fchrungszeichen oder ein Steuerzeichen, "
          "das ein Hugin-Projekt nicht fassen kann; bitte umbenennen. Nichts geschrieben."},
    {727, "%1 gibt es schon; nichts geschrieben (--replace ersetzt es)."},
    {728, "Geschrieben: %1"},
    {740, "%1 fehlt: bitte das Debian-Paket %2 installieren (apt install %2)."},
    {741, "Position %1 von %2: Belichtungen ausrichten und verschmelzen"},
    {742, "Panorama zusammensetzen"},
    {743, "Fertig: %1"},
    {744, "Das Bild %1 fehlt."},
    {745, "Position %1: align_image_stack fand nichts zum Ausrichten; die Belichtungen werden "
          "verschmolzen, wie sie aufgenommen wurden."},
    // German: the panorama planner's project for the stitcher
    {750, "&Projekt f\u00fcr den Stitcher \u2026"},
    {751, "Fotos f\u00fcr das Stitcher-Projekt w\u00e4hlen"},
    {752, "Bilder (*.jpg *.jpeg *.tif *.tiff *.png *.JPG *.JPEG *.TIF *.TIFF *.PNG)"},
    {753, "Alle Dateien (*)"},
    {754, "Ordner f\u00fcr das Stitcher-Projekt w\u00e4hlen"},
    {755, "Im Ordner %1 gibt es schon %2. Ersetzen?"},
    {756, "Projekt f\u00fcr den Stitcher geschrieben in %1: %2"},
    // German: the pictures' shared texts (800 to 819)
    {800, "Bild &kopieren"},
    {801, "Bild &speichern …"},
    {802, "Bild speichern"},
    {803, "SVG-Grafik (*.svg)"},
    {804, "PNG-Bild (*.png)"},
    {805, "Bild gespeichert: %1"},
    // German: the scene planner's sharp zone and blur curve (820 to 849)
    {820, "Sch\u00e4rfebereich"},
    {821, "Fokusstapel"},
    {822, "Scharf von %1 bis %2 bei %3, scharfgestellt auf %4"},
    {823, "%1 Aufnahmen bei %2, scharf von %3 bis %4"},
    {824, "1 Aufnahme bei %1, scharf von %2 bis %3"},
    {825, ", aneinander anschlie\u00dfend"},
    {826, ", je %1 % \u00fcberlappend"},
    {827, "; gew\u00fcnscht %1 bis %2: abgedeckt."},
    {828, "; gew\u00fcnscht %1 bis %2: nicht abgedeckt."},
    {829, " Hyperfokale Distanz %1."},
    {830, " Zerstreuungskreis %1 \u00b5m, Beugung %2 \u00b5m."},
    {831, " Entfernungen ab der Sensorebene."},
    {832, "Sch\u00e4rfebereich"},
    {833, "Sch\u00e4rfebereich je Aufnahme (Nr.)"},
    {834, "gew\u00fcnschte Grenzen"},
    {835, "Fokus"},
    {836, "H: hyperfokale Distanz %1"},
    {837, "Unsch\u00e4rfe auf dem Sensor"},
    {838, "Unsch\u00e4rfe der sch\u00e4rfsten Aufnahme"},
    {839, "Zerstreuungskreis %1 \u00b5m"},
    {840, "Beugung %1 \u00b5m"},
    // German: the camera positions on the sphere (850 to 869)
    {850, "Kamerapositionen auf der Kugel"},
    {851, "%1 Kamerapositionen"},
    {852, "Eine Kameraposition"},
    {853, " in %1 Reihen: %2"},
    {854, " in einer Reihe: %1"},
    {855, "%1 bei %2"},
    {856, "; dazu die Zenit- und die Nadiraufnahme"},
    {857, "; dazu die Zenitaufnahme"},
    {858, "; dazu die Nadiraufnahme"},
    {859, "Nachbarn in einer Reihe \u00fcberlappen um mindestens %1."},
    {860, "Die Bilder reichen in der Neigung von %1 bis %2, rundum."},
    {861, "Die Bilder reichen in der Neigung von %1 bis %2, \u00fcber einen Schwenkbereich "
          "von %3."},
    // German: the session on a time line (870 to 889)
    {870, "Zeitplan der Aufnahmen"},
    {871, "%1 Kamerapositionen mit je %2 Belichtungen von %3 bis %4"},
    {872, "Eine Kameraposition mit %1 Belichtungen von %2 bis %3"},
    {873, ", davon %1 in Bulb (%2)"},
    {874, ". Nach jedem Bild %1 s Intervall, %2 je Position, dazu %3 s Drehen und "
          "Ausschwingen."},
    {875, " Insgesamt %1."},
    {876, " Start %1, Ende %2."},
    {877, " Start %1, Ende %2 am n\u00e4chsten Tag."},
    {878, " Start %1, Ende %2, %3 Tage sp\u00e4ter."},
    {879, "\u2026 %1 weitere Kamerapositionen ebenso"},
    {880, "Gesamt %1"},
    {881, "Start %1"},
    {882, "Ende %1"},
    {883, "(+1 Tag)"},
    {884, "(+%1 Tage)"},
    {885, "Belichtung"},
    {886, "Intervall"},
    {887, "Drehen"},
    {888, "S&tart um"},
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
    {927, "%1: '%2' ist weder eines von %3 noch BREITExH\u00d6HE in mm"},
    {928, "'%1' ist ein Schalter und nimmt keinen Wert"},
    {940, "--plan: '%1' kann nicht gelesen werden (keine Datei, oder keine Leserechte)"},
    {941, "--plan: '%1' ist kein gespeicherter Plan f\u00fcr %2: %3"},
    {942, "kein JSON"},
    {943, "ihm fehlen die Eingaben (\"input\")"},
    {944, "die Eingabe \"%1\" ist weder Zahl noch Text"},
    {945, "gr\u00f6\u00dfer als %1 Bytes"},
    {946, "--start gilt nur mit --format=svg: die Zeitachse endet mit der Uhrzeit."},
    {947, "panorama nimmt --positions=N oder die Layout-Optionen (--focal-length=MM ...), nicht "
          "beides"},
    {948, "panorama braucht --positions=N oder die Layout-Optionen --focal-length=MM "
          "--sensor=WxH --orientation=..."},
    // English: the scene planner
    {1400, "&Scene Planner"},
    {1401, "Lens and scene"},
    {1402, "&Focal length [mm]"},
    {1403, "&Circle of confusion (CoC) [\u00b5m]"},
    {1404, "Sharp f&rom"},
    {1405, "Sharp &up to"},
    {1406, "&infinity"},
    {1407, "Unit"},
    {1408, "m&etres"},
    {1409, "fee&t"},
    {1410, "feet and inc&hes (5' 7.5\")"},
    {1411, "Com&pute"},
    {1412, "Result"},
    {1413, "F-number"},
    {1414, "Focus at"},
    {1415, "Near limit"},
    {1416, "Far limit"},
    {1417, "Total depth"},
    {1418, "Hyperfocal distance"},
    {1419, "Diffraction"},
    {1420, "Focus stack"},
    {1421, "F-number of the stac&k"},
    {1422, "Plan st&ack"},
    {1423, "Shots"},
    {1424, "No."},
    {1425, "Focus"},
    {1426, "Near limit"},
    {1427, "Far limit"},
    {1428, "C&opy"},
    {1429, "&Main menu"},
    {1430, "Focal length of the lens in [mm]."},
    {1431, "Distance from which everything must be sharp."},
    {1432, "Distance up to which everything must be sharp."},
    {1433, "Scene Planner"},
    {1439, "Save\u2026"},
    {1440, "The focal length is no number."},
    {1441, "The circle of confusion is neither a sensor format of the list nor a number."},
    {1442, "The near limit is no distance."},
    {1443, "The far limit is no distance."},
    {1444, "The focal length must be above 0."},
    {1445, "The circle of confusion must be above 0 \u00b5m."},
    {1446, "The near limit must be above 0."},
    {1447, "The far limit must lie beyond the near limit."},
    {1448, "Measured from the lens, every distance must be longer than the focal length: more "
           "than %1."},
    {1450, "The stack would need more than 999 shots: choose a larger f-number or closer limits."},
    {1451, "infinity"},
    {1452, "none up to f/90 (needed: f/%1) \u2013 focus stack"},
    {1454, "none at f/%1"},
    {1455, "visible at f/%1"},
    {1456, "; largest f-number without: f/%1"},
    {1457, "; at every f-number of the list"},
    {1460, "Depth of field by the thin lens. The depth-of-field calculator's traditional formula "
           "gives more: about (1 + m) times the depth at close range (m: magnification), and a "
           "farther far limit near the hyperfocal distance."},
    {1461, "Magnification"},
    {1462, "Effective f-number"},
    {1463, "Step [mm]"},
    {1464, "from the &sensor plane (focus scale, \u29b5 mark)"},
    {1465, "from the &lens"},
    {1466, "Measured from the sensor plane, no distance is shorter than four times the focal "
           "length: at least %1."},
    {1467, "The overlap must be from 0 to 50 %."},
    {1468, "Distances measured"},
    {1469, "Overlap [%]"},
    {1480, "Full frame 36 \u00d7 24"},
    {1481, "APS-H (1.3\u00d7) 27.9 \u00d7 18.6"},
    {1482, "APS-C (1.5\u00d7) 23.6 \u00d7 15.6"},
    {1483, "APS-C (1.6\u00d7) 22.3 \u00d7 14.9"},
    {1484, "Micro Four Thirds 17.3 \u00d7 13"},
    {1485, "1 inch 13.2 \u00d7 8.8"},
    {1486, "Medium format 44 \u00d7 33"},
    {1487, "Medium format 6 \u00d7 4.5"},
    {1488, "Medium format 6 \u00d7 6"},
    {1489, "Custom format"},

    // English: the panorama planner
    {1500, "&Panorama Planner"},
    {1501, "Shutter speed (brightest part)"},
    {1502, "Panorama Planner"},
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
    {1567, "Plan saved: %1"},
    {1568, "Plan copied to the clipboard."},
    {1570, "Panorama plan"},
    {1572, "Picture"},
    {1573, "Exposure"},
    {1574, "Seconds"},
    // English: the Save path of every plan
    {1580, "The plan was not saved: no file can be created in the folder %1 (read-only or gone). "
           "An existing file stays unchanged."},
    {1581, "The plan was not saved: %1 is not a regular file (a folder, a device, a pipe or a "
           "link that leads nowhere) and stays as it is."},
    {1582, "The plan was not saved: the file %1 is read-only and stays unchanged."},
    {1583, "The plan was not saved: the disk holding %1 is full. An existing file stays "
           "unchanged."},
    {1584, "The plan was not saved: %1 would grow beyond the file size limit (ulimit -f). An "
           "existing file stays unchanged."},
    {1585, "The plan was not saved: %1 could not be written. An existing file stays unchanged."},
    // English: the panorama planner's camera layout
    {1600, "Camera positions from the lens"},
    {1601, "Angle of view (along \u00d7 across the row)"},
    {1602, "Rows"},
    {1603, "Pitch"},
    {1604, "Frames"},
    {1605, "Yaw step"},
    {1606, "Overlap"},
    {1607, "Zenith shot"},
    {1608, "Nadir shot"},
    {1609, "yes"},
    {1610, "no"},
    {1611, "Camera positions"},
    {1612, "Shots in this order"},
    {1613, "Yaw"},
    {1620, "The focal length and the sensor give no angle of view in this projection."},
    {1621, "The overlap must be between 0 and 75 %."},
    {1622, "The sweep must be above 0 and at most 360\u00b0."},
    {1623, "The pitch range must lie within \u221290 to 90\u00b0, its low end not above its high "
           "end."},
    {1624, "A row needs %1 frames; the rotator offers no count as large."},
    {1625, "The layout would need at least %1 camera positions, more than 10000."},
    {1630, "Focal length [mm]"},
    {1631, "Sensor"},
    {1632, "Width \u00d7 height [mm]"},
    {1633, "Orientation"},
    {1634, "Landscape"},
    {1635, "Portrait"},
    {1636, "Projection"},
    {1637, "rectilinear"},
    {1638, "fisheye equisolid"},
    {1639, "fisheye equidistant"},
    {1640, "Overlap [%]"},
    {1641, "Yaw sweep [\u00b0]"},
    {1642, "Pitch from [\u00b0]"},
    {1643, "to [\u00b0]"},
    {1644, "Rounding per row"},
    {1645, "none"},
    {1646, "up to an even count"},
    {1647, "up to the rotator's counts"},
    {1648, "Rotator's counts"},
    {1649, "Camera positions from the &layout"},
    {1650, "Positions in the layout"},
    {1651, "Row %1"},
    {1652, "In use: the plan counts the layout's %1 camera positions."},
    {1653, "Not in use: the camera positions are set by hand (%1)."},
    {1654, "'%1' is no frame width \u00d7 height in mm (such as 36x24)."},
    {1655, "'%1' is no list of frame counts (such as 6, 8, 10, 12)."},
    {1656, "Zenith"},
    {1657, "Nadir"},
    // English: kestrova-calc's messages
    {1700, "Shot list"},
    {1701, "Frame"},
    {1702, "Position"},
    {1703, "Exposure [s]"},
    {1704, "EV below the brightest"},
    {1710, "The shot list needs the camera positions from the lens: --focal-length=MM "
           "--sensor=WxH --orientation=landscape|portrait."},
    {1720, "%1 images given, the plan expects %2 (%3 positions \u00d7 %4 exposures); nothing "
           "written."},
    {1721, "%1 is no panorama plan of this program with camera positions from the lens; nothing "
           "written."},
    {1722, "The plan %1 names no aperture, without which the exposure values are wrong. Plan "
           "with an aperture (--aperture); nothing written."},
    {1723, "The plan %1 cannot be read; nothing written."},
    {1724, "The image %1 cannot be read; nothing written."},
    {1725, "%1 is no JPEG, PNG or TIFF image whose size can be read; nothing written."},
    {1726, "The name %1 holds a double quote or a control character, which a Hugin project "
           "cannot hold; please rename it. Nothing written."},
    {1727, "%1 already exists; nothing written (--replace replaces it)."},
    {1728, "Written: %1"},
    {1740, "%1 is missing: please install the Debian package %2 (apt install %2)."},
    {1741, "Position %1 of %2: aligning and fusing the exposures"},
    {1742, "Stitching the panorama"},
    {1743, "Done: %1"},
    {1744, "The image %1 is missing."},
    {1745, "Position %1: align_image_stack found nothing to align by; the exposures are fused as "
           "they were shot."},
    // English: the panorama planner's project for the stitcher
    {1750, "&Project for the stitcher\u2026"},
    {1751, "Choose the photographs for the stitcher project"},
    {1752, "Images (*.jpg *.jpeg *.tif *.tiff *.png *.JPG *.JPEG *.TIF *.TIFF *.PNG)"},
    {1753, "All files (*)"},
    {1754, "Choose the folder for the stitcher project"},
    {1755, "The folder %1 already holds %2. Replace them?"},
    {1756, "Project for the stitcher written to %1: %2"},
    // English: the pictures' shared texts
    {1800, "&Copy picture"},
    {1801, "&Save picture…"},
    {1802, "Save picture"},
    {1803, "SVG image (*.svg)"},
    {1804, "PNG image (*.png)"},
    {1805, "Picture saved: %1"},
    // English: the scene planner's sharp zone and blur curve
    {1820, "Sharp zone"},
    {1821, "Focus stack"},
    {1822, "Sharp from %1 to %2 at %3, focus %4"},
    {1823, "%1 shots at %2, sharp from %3 to %4"},
    {1824, "1 shot at %1, sharp from %2 to %3"},
    {1825, ", touching"},
    {1826, ", overlapping by %1 %"},
    {1827, "; wanted %1 to %2: covered."},
    {1828, "; wanted %1 to %2: not covered."},
    {1829, " Hyperfocal distance %1."},
    {1830, " Circle of confusion %1 \u00b5m, diffraction %2 \u00b5m."},
    {1831, " Distances from the sensor plane."},
    {1832, "sharp zone"},
    {1833, "sharp zone of each shot (No.)"},
    {1834, "wanted limits"},
    {1835, "focus"},
    {1836, "H: hyperfocal distance %1"},
    {1837, "blur on the sensor"},
    {1838, "blur of the sharpest shot"},
    {1839, "circle of confusion %1 \u00b5m"},
    {1840, "diffraction %1 \u00b5m"},
    // English: the camera positions on the sphere
    {1850, "Camera positions on the sphere"},
    {1851, "%1 camera positions"},
    {1852, "One camera position"},
    {1853, " in %1 rows: %2"},
    {1854, " in one row: %1"},
    {1855, "%1 at %2"},
    {1856, "; and the zenith and nadir shots"},
    {1857, "; and the zenith shot"},
    {1858, "; and the nadir shot"},
    {1859, "Neighbours in a row overlap by at least %1."},
    {1860, "The frames reach from %1 to %2 in pitch, all the way round."},
    {1861, "The frames reach from %1 to %2 in pitch, over a sweep of %3."},
    // English: the session on a time line
    {1870, "Time line of the session"},
    {1871, "%1 camera positions of %2 exposures each, from %3 to %4"},
    {1872, "One camera position of %1 exposures, from %2 to %3"},
    {1873, ", %1 of them in bulb (%2)"},
    {1874, ". After each picture an interval of %1 s, %2 per position, and %3 s to move and "
           "settle."},
    {1875, " %1 in all."},
    {1876, " Start %1, end %2."},
    {1877, " Start %1, end %2 the next day."},
    {1878, " Start %1, end %2, %3 days later."},
    {1879, "\u2026 %1 more camera positions alike"},
    {1880, "Total %1"},
    {1881, "Start %1"},
    {1882, "End %1"},
    {1883, "(+1 day)"},
    {1884, "(+%1 days)"},
    {1885, "Exposure"},
    {1886, "Interval"},
    {1887, "Move"},
    {1888, "S&tart at"},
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
    {1927, "%1: '%2' is none of %3 nor WIDTHxHEIGHT in mm"},
    {1928, "'%1' is a switch and takes no value"},
    {1940, "--plan: cannot read '%1' (no such file, or not readable)"},
    {1941, "--plan: '%1' is not a saved plan for %2: %3"},
    {1942, "not JSON"},
    {1943, "it lacks the inputs (\"input\")"},
    {1944, "the input \"%1\" is neither a number nor a text"},
    {1945, "larger than %1 bytes"},
    {1946, "--start goes with --format=svg only: the time line ends with the clock time."},
    {1947, "panorama takes --positions=N or the layout options (--focal-length=MM ...), not "
           "both"},
    {1948, "panorama needs --positions=N, or the layout options --focal-length=MM "
           "--sensor=WxH --orientation=..."},
});

// Checks at compile time that IDs rise strictly from each entry to the next. A strict rise also
// rules out duplicate IDs, so a binary search can land on at most one entry for a given ID.
// Because it is constexpr, the static_asserts below evaluate it while compiling, and an unordered
// table becomes a build error rather than a lookup that quietly misses.
constexpr bool isOrderedById(std::span<const TextEntry> texts) {
    // Starting at 1 compares each entry with the one before it. An empty table or one with a
    // single entry never enters the loop and counts as ordered.
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (texts[i - 1].id >= texts[i].id)
            return false;
    // Reached only when every neighbouring pair rose, for example 1, 2, 3, ... 311, 1001 in the
    // first table.
    return true;
}
// Inserting an entry out of place, such as {1147, ...} after {1232, ...}, or repeating an ID, such
// as a second {1145, ...}, makes this assertion fail. Without it, lower_bound in textIn would run
// on an unsorted range and could miss texts that are present.
static_assert(isOrderedById(kTexts), "the text table must stay ordered by ID");
// The same guard for the added table. It matters here because that table interleaves blocks such
// as 400 to 489, 500 to 574 and 580 to 585, and a new block must go in at its numeric place, not
// at the end of its language.
static_assert(isOrderedById(kAddedTexts), "the added texts must stay ordered by ID");

} // namespace

// Finds the text whose ID equals id by binary search, so the entries must be sorted by ascending
// ID, as the static_asserts enforce for both built-in tables. A missing ID yields an empty view,
// not an error, and callers cannot tell a missing text from an empty one. It works on any span, so
// lookUp also uses it for a language's own column.
std::string_view textIn(std::span<const TextEntry> entries, int id) {
    // The comparator compares an entry with the bare int being sought, which lets lower_bound
    // search by ID without building a TextEntry. It returns the first entry whose ID is not below
    // the wanted one. In the first table, 1145 lands on {1145, "Calculate"}, while 147 lands on
    // {230, ...}, the next larger ID.
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const TextEntry& e, int wanted) { return e.id < wanted; });
    // The equality check turns a near miss into a miss. Searching 147 stops at ID 230, which does
    // not match, so the result is empty. An ID above the last entry leaves found at end(), and an
    // empty span also gives end(), so neither is dereferenced.
    return found != entries.end() && found->id == id ? found->text : std::string_view{};
}

// Looks only in the first four windows' table. An added text's ID such as 400 or 1700 returns
// empty here even though tagged() finds it. No language offset is applied, so the caller passes
// the full ID, such as 1002 for the English "&File".
std::string_view textForId(int id) {
    return textIn(kTexts, id);
}

namespace {

// The stored offset may be any integer; a sum beyond the integer range is no ID either.
std::string_view lookUp(int tag, Language language) {
    // Adding two ints could overflow, which is undefined behaviour. Widening to long long first
    // keeps the sum exact for any tag and offset. For example, tag 700 with an offset of 1000
    // gives ID 1700, the English "Shot list".
    const long long id = static_cast<long long>(tag) + language.offset;
    // A sum outside int cannot name any entry, since TextEntry IDs are compared as int, so the
    // result is an empty text rather than a cast that would wrap. For example, an offset near the
    // int maximum plus tag 700 ends here.
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max())
        return {};
    // A language that brings its own non-empty column is looked up only there, with the full
    // summed ID, and the built-in tables are not used as a fallback: an ID missing from the column
    // gives an empty text. An empty column falls through to the built-in tables below.
    if (const auto column = language.own().column; !column.empty())
        return textIn(column, static_cast<int>(id));
    // By the tag, not the sum: with an offset that is no language (500, say) the first four
    // windows' tags must not land on the added windows' texts.
    const bool added = tag >= kFirstAddedTag && tag <= kLastAddedTag;
    // Tag 700 with offset 1000 searches kAddedTexts for 1700. Tag 145 with offset 1000 searches
    // kTexts for 1145, "Calculate". Tag 5 with offset 500 searches kTexts for 505, finds nothing
    // and returns empty, where searching by the sum would have found "EV-Raster" in the added
    // table.
    return textIn(added ? std::span<const TextEntry>(kAddedTexts) : kTexts, static_cast<int>(id));
}

} // namespace

// Builds a ready text from the tag's pattern in the given language. Each %N with N from 1 to 9 is
// replaced by the Nth argument, so %1 is arguments[0]. A tag without a text in that language gives
// an empty string, with no error and no fallback to another language. For example, tag 743
// ("Fertig: %1") with {"pano.tif"} gives "Fertig: pano.tif".
std::string tagged(int tag, Language language, std::initializer_list<std::string_view> arguments) {
    // When lookUp finds nothing, this is empty, the loop below does not run, and the function
    // returns "".
    const std::string_view pattern = lookUp(tag, language);
    std::string text;
    // Reserving the pattern's length is only a first guess: substituted arguments may be longer
    // than their two-character %N, and the string then grows as usual.
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The character after the current one, or NUL at the end. A '%' in last place therefore
        // has no digit to pair with and is copied as it is, as in a pattern that ends with "%".
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // The subtraction is unsigned, so a character below '1' wraps to a huge value. That value
        // is only used after the range check on the next line rejects such characters. '1' maps to
        // index 0 and '9' to index 8.
        const auto number = static_cast<std::size_t>(next - '1');
        // A '%' followed by a non-digit stays as written, as in "zwischen 0 und 50 %." (tag 467),
        // where the '%' is followed by '.'. A number without a matching argument also stays
        // literal: "%3" with two arguments is copied as "%3". Only one digit is read, so "%10"
        // becomes the first argument followed by '0'.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && number < arguments.size()) {
            // An inserted argument is appended to the output and never scanned again, so an
            // argument that itself contains "%1" appears as it is. One number can occur more than
            // once: tag 740 uses %2 twice ("... Paket %2 installieren (apt install %2)"), and both
            // places receive the same argument.
            text += arguments.begin()[number];
            // Skips the digit just used, so it is not copied after the argument.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// Removes the '&' marks that name a menu or button accelerator, for places that show a caption as
// plain text. "&Datei" becomes "Datei", "Be&rechnen" becomes "Berechnen" and "Sharp f&rom" becomes
// "Sharp from". It works on bytes, so UTF-8 texts pass through unchanged apart from the '&' marks.
std::string withoutMnemonic(std::string_view caption) {
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A '&' with a character after it is dropped, and that next character is copied without
        // being checked. "&&" therefore becomes a single "&", and "a&&b" becomes "a&b". A '&' in
        // last place fails the bounds test and is kept.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        // Appends either the ordinary character or the one that followed a dropped '&'. The loop's
        // own ++i then moves past it.
        text += caption[i];
    }
    return text;
}

// Exposes only the first four windows' table, sorted by ascending ID. The span views the constexpr
// array with static storage, so it stays valid for the program's whole run. The added windows'
// texts are not in it and come from addedTexts().
std::span<const TextEntry> allTexts() {
    return kTexts;
}

// Exposes the added windows' table, also sorted by ascending ID and living for the program's whole
// run. German and English entries share it, with the English ones 1000 higher, such as 700 and
// 1700.
std::span<const TextEntry> addedTexts() {
    return kAddedTexts;
}

} // namespace kestrova::lang
