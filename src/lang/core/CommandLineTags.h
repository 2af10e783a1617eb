#pragma once
// The tags of kestrova-calc's own messages in the text table (lang/core/TextTable.cpp, 900 to
// 999): what a wrong command line or input line is told, in the chosen language. %1, %2 ...
// stand for the option, the typed value and what would be taken.

namespace kestrova::lang {

inline constexpr int kCalcTryHelp = 900;
inline constexpr int kCalcNoCommand = 901;             // %1: the subcommands
inline constexpr int kCalcUnknownCommand = 902;        // %1: the typed command
inline constexpr int kCalcUnknownOption = 903;         // %1: the typed argument
inline constexpr int kCalcOptionNeedsValue = 904;      // %1: the option's name
inline constexpr int kCalcOptionMissing = 905;         // %1: the option's name
inline constexpr int kCalcTakesOneOf = 906;            // %1 option, %2 the choices, %3 typed
inline constexpr int kCalcOr = 907;                    // the last joint of a list of choices
inline constexpr int kCalcNoNumber = 908;              // %1 option, %2 typed
inline constexpr int kCalcOutOfRange = 909;            // %1 option, %2 typed, %3 lowest, %4 highest
inline constexpr int kCalcFNumberNotListed = 910;      // %1 option, %2 typed
inline constexpr int kCalcSensorFormatAmbiguous = 911; // %1 option, %2 typed, %3 the formats
inline constexpr int kCalcNoSensorFormat = 912;        // %1 option, %2 typed, %3 the formats
inline constexpr int kCalcRunsBackwards = 913;         // %1 option, %2 typed
inline constexpr int kCalcNoDistances = 914;           // %1 option
inline constexpr int kCalcLine = 915;                  // %1 line number, %2 the message
inline constexpr int kCalcFieldCount = 916;            // %1 count, %2 wanted, %3 the fields
inline constexpr int kCalcDofFields = 917;
inline constexpr int kCalcBracketingFields = 918;
inline constexpr int kCalcUnitField = 919;   // %1 typed
inline constexpr int kCalcRasterField = 920; // %1 typed
inline constexpr int kCalcPosition = 921;    // %1 which position, %2 typed, %3 first, %4 last
inline constexpr int kCalcShutterPosition = 922;
inline constexpr int kCalcEvStepPosition = 923;
inline constexpr int kCalcPicturesPosition = 924;
inline constexpr int kCalcLineTooLong = 925; // %1 the longest line in bytes
inline constexpr int kCalcLineHoldsNul = 926;
inline constexpr int kCalcNoSensor = 927;         // %1 option, %2 typed, %3 the table's keys
inline constexpr int kCalcSwitchTakesValue = 928; // %1 the switch
// --plan=FILE (cli/PlanFile.h): a file that cannot be read, and why one is no saved plan.
inline constexpr int kCalcPlanUnreadable = 940; // %1 the file
inline constexpr int kCalcNotAPlan = 941;       // %1 the file, %2 the command, %3 why
inline constexpr int kCalcPlanNoJson = 942;
inline constexpr int kCalcPlanNoInput = 943;
inline constexpr int kCalcPlanBadMember = 944; // %1 the member's name
inline constexpr int kCalcPlanTooLarge = 945;  // %1 the largest size in bytes
// panorama --start=HH:MM without --format=svg.
inline constexpr int kCalcStartOnlySvg = 946;
// panorama: the camera positions typed or from the lens, one of the two.
inline constexpr int kCalcPositionsOrLayout = 947;
inline constexpr int kCalcPositionsNeeded = 948;

} // namespace kestrova::lang
