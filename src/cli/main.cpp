// kestrova-calc: Kestrova's calculators and planners without a window, for scripts, other
// machines and printed charts. It computes with the same core as the windows, so it writes the same
// texts.

#include "cli/StandardStreams.h"
#include "cli/Subcommands.h"
#include "lang/core/StreamErrorText.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

// The text --help prints unchanged, from "Usage:" to its last newline, always in English whatever
// --language says. It is not built from the subcommand table, so a command or option added there
// has to be described here by hand. The exit statuses listed at its end are the ones
// runCommandLine and main return: 1 for a usage error or exhausted memory, 2 for a failed read and
// 3 for a failed write.
constexpr std::string_view kHelp = R"(Usage: kestrova-calc COMMAND [OPTION]...
Kestrova's depth-of-field and bracketing calculators and its panorama planner on the command
line.

  kestrova-calc dof [--separator=,|.] [--language=de|en]
      Reads clicks of the depth-of-field window's compute button from standard input, one
      per line: unit (m or ft), focal length, f-number, circle of confusion (a sensor format
      of the list or a number of micrometres) and focus distance, tab-separated. Writes the
      distance, hyperfocal distance, near limit, far limit, total depth and the near and far
      shares as the window shows them after the click, and the error box's message or
      nothing, tab-separated. An empty line starts over as a freshly opened window.
      The decimal separator is that of the user's locale (LC_ALL, LC_NUMERIC, LANG).

  kestrova-calc dof --focal-length=MM --f-number=N --coc=FORMAT|MICROMETRES --distance=D
                    [--unit=m|ft] [--format=text|json] [--language=de|en]
      Computes one case: the hyperfocal distance, the near and far limits, the total depth
      and the shares in front of and behind the focus, labelled in the language and with the
      decimal separator of the user's locale, or as JSON (--format=json).
      --focal-length=MM         focal length in millimetres (1 to 10000)
      --f-number=N              an f-number of the window's list (1.0, 1.1 ... 80, 90)
      --coc=FORMAT|MICROMETRES  a sensor format of the list, or the start of its name, or a
                                circle of confusion in micrometres (1 to 1000)
      --distance=D              focus distance in the unit of --unit (0.01 to 100000 m,
                                0.03 to 300000 ft)
      --unit=m|ft               unit of the distances (m)
      --format=text|json        labelled lines (text) or one JSON object

  kestrova-calc bracketing [--language=de|en]
      Reads lines of raster (1/3 or 1/2) and the positions of the shutter-speed (1-55),
      EV-step (1-6) and picture-count (1-7) up-downs, tab-separated. Writes the 15 cells of
      the result row, the status text, and "beep" or nothing, tab-separated. The language of
      the warning follows LC_ALL, LC_MESSAGES or LANG without --language.

  kestrova-calc bracketing --raster=1/3|1/2 --shutter=TEXT --ev-step=TEXT --pictures=N
                           [--format=text|json] [--language=de|en]
      Computes one series: the shutter speeds of one camera position, or the warning when
      the series needs an exposure longer than 30".
      --raster=1/3|1/2          the EV raster
      --shutter=TEXT            the shortest shutter speed, a value of the raster's scale
                                (30, 25 ... 1/125 ... 1/8000)
      --ev-step=TEXT            EV step between two pictures (1/3 EV: 1/3, 2/3, 1, 1 1/3,
                                1 2/3, 2; 1/2 EV: 1/2, 1, 1.5, 2, 2.5, 3)
      --pictures=N              pictures per camera position: 3, 5, 7, 9, 11, 13 or 15
      --format=text|json        labelled lines (text) or one JSON object
      --language=de|en          language of the labels (the user's locale)

  kestrova-calc panorama --raster=1/3|1/2 --shutter=TEXT --ev-step=TEXT --pictures=N
                         --positions=N|LAYOUT-OPTIONS [OPTION]...
      Plans a whole panorama: the bracketing series of one camera position, continued in
      bulb past 30 s, the time per position and for the whole panorama, the frames, and how
      many EV bring the series back on the scale. The options of layout stand in for
      --positions: the positions are then the layout's, and the text and the JSON
      ("layout") carry it.
      --shutter=TEXT            the shortest picture's speed on the raster's scale (1/125, 30")
      --ev-step=TEXT            the EV step between two pictures (1/3, 1, 1 1/3, 1.5, ...)
      --pictures=N              pictures per position: 3, 5, 7, 9, 11, 13 or 15
      --positions=N             camera positions (1-10000)
      --interval=S              the camera's seconds between two pictures (1)
      --move=S                  the head's seconds to move and settle per position (2)
      --aperture=TEXT           f-number in use, for the advice (8)
      --iso=N                   ISO in use, for the advice (100)
      --focal-length=MM, --sensor=WxH, --orientation=..., --projection=...,
      --overlap=..., --yaw=..., --pitch=..., --zenith, --nadir, --round=...
                                the camera positions from the lens, as for layout
      --format=text|csv|json|svg
                                labelled text for people (text), CSV for a spreadsheet of
                                the locale, JSON for scripts, which begins with "input";
                                with the layout options CSV and JSON add the layout and the
                                shot list ("shots"), as the panorama planner saves them; or
                                the session on a time line as an SVG picture (svg; with the
                                layout options still the time line)
      --start=HH:MM             with --format=svg: the session's start, so that the time
                                line ends with the clock time
      --language=de|en          language of the text and the messages (from LC_ALL,
                                LC_MESSAGES or LANG)
      --plan=FILE               a plan saved as JSON (a planner window's Save, or
                                --format=json), read back: its "input" stands in for every
                                option not given, so that the same plan comes out again

  kestrova-calc layout --focal-length=MM --sensor=WxH --orientation=landscape|portrait
                       [OPTION]...
      The camera positions of a panoramic head from the lens: the rows, their pitch and
      frames, the yaw step and the overlap it gives, the zenith and nadir shots, and every
      shot's yaw and pitch in shooting order (nadir first, rows from the lowest up, each the
      other way round, zenith last).
      --focal-length=MM         focal length in millimetres
      --sensor=WxH              the sensor's sides in millimetres (36x24)
      --orientation=landscape|portrait
                                the long (landscape) or the short side along the row
      --projection=rectilinear|equisolid|equidistant
                                the lens (rectilinear; most fisheyes are equisolid)
      --overlap=PERCENT         of a frame shared with each neighbour, 0 to 75 (25)
      --yaw=DEGREES             the sweep along a row, edge to edge; 360 a full circle (360)
      --pitch=LOW:HIGH          the field to cover, -90 to 90 (0:0, one row on the horizon)
      --zenith, --nadir         a shot straight up, straight down
      --round=none|even|N,N,... frames per row as computed, up to an even count, or up to
                                the next count of the rotator's list (none)
      --format=text|json|svg    text for people, one JSON object: h_fov, v_fov, rows
                                (pitch, frames, yaw_step, overlap), zenith, nadir, positions,
                                shots (yaw, pitch); angles in degrees; or the frames on the
                                sphere as an SVG picture (svg)
      --language=de|en          language of the text and the messages (the user's locale)

  kestrova-calc shots --raster=1/3|1/2 --shutter=TEXT --ev-step=TEXT --pictures=N
                      LAYOUT-OPTIONS [OPTION]...
      The shot list of a planned panorama: every frame in shooting order with its number,
      its camera position, yaw and pitch, its exposure in seconds, how many EV it lies below
      the brightest picture of its position, and whether it is taken in bulb. The camera
      positions come from the lens, as for layout.
      --raster=1/3|1/2, --shutter=TEXT, --ev-step=TEXT, --pictures=N, --interval=S,
      --move=S, --aperture=TEXT, --iso=N
                                the series and the session, as for panorama
      --focal-length=MM, --sensor=WxH, --orientation=..., --projection=...,
      --overlap=..., --yaw=..., --pitch=..., --zenith, --nadir, --round=...
                                the camera positions from the lens, as for layout
      --format=text|csv|json    a table for people, CSV for a spreadsheet of the locale, or
                                a JSON array (frame, position, yaw, pitch, exposure, seconds,
                                ev_below_brightest, bulb)
      --language=de|en          language of the text and the messages (the user's locale)

  kestrova-calc project --plan=PLAN.json [--output=NAME.pto] [--replace] IMAGE...
      A Hugin project from the photographs of a planned panorama: the images, given in the
      camera's order, go to the plan's frames (position by position, each position's
      exposures one stack) with the planned yaw and pitch, roll 0, the lens's angle of view
      and projection, and Eev = log2(N^2/t) (less log2(ISO/100) with an ISO in the plan).
      Beside it NAME-fused.pto and merge.sh, which aligns and fuses each position's
      exposures (align_image_stack, enfuse) and stitches them (nona, enblend) into
      NAME-merged/panorama.tif. Nothing is written when the number of images is not the
      plan's or a file is already there.
      --plan=PLAN.json          the plan as panorama writes it in JSON with the layout
                                options and an aperture, or as the panorama planner saves it
      --output=NAME.pto         the project (panorama.pto)
      --replace                 replace the project, NAME-fused.pto and merge.sh
      --language=de|en          language of the messages and of merge.sh's (the user's
                                locale)
      --                        every argument after it is an image

  kestrova-calc dof-table [OPTION]...
      Prints a depth-of-field chart for one lens: near and far limits per f-number and focus
      distance, and the hyperfocal distance per f-number.
      --focal-length=MM         focal length in millimetres (100)
      --coc=FORMAT|MICROMETRES  a sensor format of the list, or the start of its name
                                ("APS-C Nikon"), or a circle of confusion in micrometres
                                (35mm (Full Frame 29µm))
      --unit=m|ft               unit of the distances (m)
      --f-numbers=FROM-TO       a range of the list's f-numbers, e.g. 2.8-16 (all: 1.0-90)
      --distances="D1 D2 ..."   focus distances, blank-separated (1 1.5 2 3 5 10 30 m,
                                3 5 7 10 15 30 100 ft)
      --format=text|csv|markdown  aligned text for a terminal (text), CSV or a Markdown table
      --separator=,|.           decimal separator (the user's locale)
      The chart's words are English; --language chooses the language of the messages.

  kestrova-calc solve --focal-length=MM --near=D --far=D|infinity [OPTION]...
      The scene planner: the f-number and the focus that hold everything from the near to
      the far distance sharp, the limits and hyperfocal distance they give, the
      magnification and effective f-number, and whether diffraction blurs at that effective
      f-number (and the largest f-number at which it does not). Depth of field by the thin
      lens, which holds at close range (the dof command keeps its traditional formula).
      When no f-number of the list up to 90 suffices, the f-number is none (null) and the
      figures are those of f/90: plan a focus stack instead.
      --focal-length=MM         as for dof (1 to 10000)
      --near=D, --far=D         the limits in the unit of --unit, as for dof; the far one
                                also infinity (or "unendlich", as the German text writes it)
      --sensor=NAME|WxH         a sensor format: full-frame, aps-h, aps-c-1.5, aps-c-1.6,
                                mft, 1-inch, 44x33, 6x4.5, 6x6, or width x height in mm
                                (circle of confusion: the diagonal / 1500) (full-frame)
      --coc=FORMAT|MICROMETRES  the circle of confusion, as for dof-table; before --sensor's
      --from=lens|sensor        distances measured from the lens, or from the sensor plane
                                as on a focus scale (lens); from the lens they must be longer
                                than the focal length, from the sensor four focal lengths
      --unit=m|ft|ft-in         distances in metres, feet, or feet and inches (5' 7.5") (m)
      --format=text|json|svg    text for people, or one JSON object: f_number, focus, near,
                                far, hyperfocal, covered, diffraction, diffraction_limit,
                                from, magnification (m, 1.0 at 1:1), effective_f_number;
                                distances in the unit (feet for ft-in), infinity as null;
                                or the planner window's picture as an SVG document: the
                                sharp zone over a logarithmic distance axis and the blur
                                on the sensor with the circle of confusion, its title and
                                description the words a screen reader reads in the window
      --separator=,|.           decimal separator of the text (the user's locale)
      --language=de|en          language of the text and the messages (the user's locale)
      --plan=FILE               a plan saved as JSON (a planner window's Save, or
                                --format=json), read back: its "input" stands in for every
                                option not given, so that the same plan comes out again
      The JSON of solve and stack begins with "input": the options the plan was computed
      with, named as the options ("focal_length" for --focal-length).

  kestrova-calc stack --focal-length=MM --near=D --far=D|infinity [--f-number=N]
                      [--overlap=PERCENT] [--sensor=...] [--coc=...] [--from=...]
                      [--unit=...] [--format=...] [--separator=...] [--language=...]
                      [--plan=FILE]
      A focus stack at an f-number of the list (without --f-number: the largest whose
      effective f-number at the near distance diffraction does not blur): each shot's near
      limit is the last shot's far limit, or --overlap per cent (0 to 50, 0) of its depth
      before it, from the near distance until a far limit reaches the far one. Options as
      for solve; JSON: f_number, shots (each with focus, near, far, step_mm from the shot
      before, null for the first, and magnification), from, overlap (a share, 0.25 for
      25 %), magnification and effective_f_number of the first shot; SVG: the picture
      with one numbered band per shot and the blur of the sharpest shot.

  Every command takes --language=de|en: the language of its words and of its messages.
  Without it, they are German when LC_ALL, LC_MESSAGES or LANG names a German locale,
  otherwise English. Decimal numbers may be typed with ',' or '.' in every locale.

  kestrova-calc --help      shows this help
  kestrova-calc --version   shows the version

Exit status: 0 on success; 1 on a usage error (wrong option, wrong input line, a line
longer than 65536 bytes) or when memory ran out; 2 when standard input could not be read;
3 when standard output could not be written.
)";

// The command line's work on std::cin and std::cout; main() puts them on the descriptors.
int runCommand(int argc, char** argv) {
    // Skips the program's name, argv[0]. With argc 0 both ends are argv, so the list is empty and
    // runCommandLine answers with its message that no command was given. The views point into
    // argv's strings, which last for the whole run.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    // Searched among all the arguments before the command is even looked at, so --help wins
    // wherever it stands: after "--" among project's images, and also together with --version.
    // Only the exact word counts; "--help=x" goes on to the command as an unknown option.
    if (std::ranges::find(arguments, "--help") != arguments.end()) {
        // Goes through the installed output buffer like every other answer, so a failed write here
        // is still caught by output.finish() in main and ends with status 3.
        std::cout << kHelp;
        return 0;
    }
    // Matched in the same way as --help, but only when --help is absent.
    if (std::ranges::find(arguments, "--version") != arguments.end()) {
        // KESTROVA_VERSION has to expand to a string literal: it is joined with the two literals
        // around it into one at compile time.
        std::cout << "kestrova-calc " KESTROVA_VERSION "\n";
        return 0;
    }
    // The whole list goes on, the command's name first. runCommandLine answers usage errors itself
    // with status 1 and lets std::bad_alloc through to main.
    return kestrova::cli::runCommandLine(arguments, std::cin, std::cout, std::cerr);
}

} // namespace

// Sets up the standard streams, runs the command line and works out the exit status from its
// result and from the read and write errors the stream buffers record.
int main(int argc, char** argv) {
    // The buffers are locals of main and stand in for the standard streams' own buffers for the
    // whole run, built on descriptors 0 and 1. The error codes they record are read back below,
    // once the command has ended.
    kestrova::cli::InputBuffer input(STDIN_FILENO);
    kestrova::cli::OutputBuffer output(STDOUT_FILENO);
    // Installed before runCommand, so every read of std::cin and every write to std::cout in the
    // subcommands passes through these buffers and their failures are seen below. The buffers
    // rdbuf returns are not kept.
    std::cin.rdbuf(&input);
    std::cout.rdbuf(&output);
    // Tied, every read of a line would flush the output first: one write per line.
    std::cin.tie(nullptr);
    // A person typing lines sees each answer before typing the next; a pipe gets full buffers.
    if (::isatty(STDIN_FILENO))
        input.beforeEachRead([] { std::cout.flush(); });

    // Stays 0 only when runCommand succeeds and the checks below find no read or write error.
    int status = 0;
    // Only std::bad_alloc is caught here; usage errors and the core's errors never reach this
    // point.
    try {
        status = runCommand(argc, argv);
    } catch (const std::bad_alloc&) {
        // The answers already written come out before the message, the same order runCommandLine
        // keeps for a usage error.
        std::cout.flush();
        // English and prefixed with the program's name like the other messages, whatever
        // --language says.
        std::cerr << "kestrova-calc: out of memory\n";
        // 1, as the help text gives for exhausted memory; the checks below may still replace it.
        status = 1;
    }
    // Checked whatever the run ended with: a nonzero value is the code the input buffer kept from
    // a failed read of descriptor 0.
    if (input.error() != 0) {
        // An English message; streamErrorText gives the code's words.
        std::cerr << "kestrova-calc: cannot read standard input: "
                  << kestrova::lang::streamErrorText(input.error()) << '\n';
        // A failed read makes the status 2 only when the run otherwise ended with 0. A status of 1
        // from a usage error or exhausted memory is kept, so a bad line followed by a failed read
        // still exits with 1.
        status = status != 0 ? status : 2;
    }
    // finish() writes out what is still buffered and reports whether every write to descriptor 1
    // succeeded. It runs after the messages above, which go to std::cerr and not through this
    // buffer.
    if (!output.finish()) {
        // The output is incomplete, whatever else went wrong: scripts must not take it.
        std::cerr << "kestrova-calc: cannot write standard output: "
                  << kestrova::lang::streamErrorText(output.error()) << '\n';
        // Replaces any earlier status, 1 and 2 included, so 3 always means the output is
        // incomplete.
        status = 3;
    }
    // The buffers are destroyed when main returns, but std::cin and std::cout outlive them, and
    // std::cout is flushed once more at program exit. Detaching the buffers first keeps that flush
    // away from a destroyed object.
    std::cin.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
    // 0, 1, 2 or 3, the statuses the help text lists.
    return status;
}
