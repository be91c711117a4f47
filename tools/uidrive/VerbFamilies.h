#pragma once
// The families of uidrive's verbs, each defined in a file of its own, and the table of them all
// that a script's steps are looked up in. The help lists the families in this order.
#include "tools/uidrive/VerbTable.h"

namespace uidrive {

VerbFamily fileVerbs();     // the data folder, the settings file and the update server
VerbFamily faultVerbs();    // damaged files, odd servers, storage folders and full disks
VerbFamily programVerbs();  // starting the program, its settings and time, what it asked of
                            // the system
VerbFamily boxVerbs();      // message boxes: their answers and what they said
VerbFamily inputVerbs();    // taps, keys and text
VerbFamily tabVerbs();      // a finger on a tab row
VerbFamily deviceVerbs();   // the GPS receiver, the modem, the calendar and the desktop
VerbFamily holdVerbs();     // searches and workers' ends held on their way
VerbFamily screenVerbs();   // what the screen shows
VerbFamily menuVerbs();     // what the menus offer
VerbFamily layoutVerbs();   // whether the screen is whole, and sweeps that check it
VerbFamily imageVerbs();    // shots, goldens, the dump and the language of the screen

// Every verb of the script language.
const VerbTable& allVerbs();

}  // namespace uidrive
