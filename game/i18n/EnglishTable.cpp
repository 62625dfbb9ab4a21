/*
 * Holds the English captions as one constant list and hands out a read-only reference to it. A
 * text is known by its place, counted from zero, and the French table keeps the same order: place
 * 1 is "Shop" here and "Magasin" there. Rewording an entry touches that entry alone, while
 * inserting, removing or moving one renumbers the texts after it and needs the same change in the
 * other tables. The list is built at compile time, so nothing has to run before the first call.
 */
#include "game/i18n/StringTable.h"

namespace game {

// The game's own wording, typos and spacing included: other languages translate from it.
const StringTable::Texts& StringTable::English() {
    // Place in the list is what counts; the numbers at the line ends are comments that the
    // compiler doesn't check. They run from 0 to 147. The empty strings at 2, 121 and 146 hold
    // their places: without the one at 2, "Upgrade" would move from 3 to 2 and each later text
    // with it. Repeated texts are separate entries as well: "Shield" is at 21 and 43, "Sleep" at
    // 22 and 44, "Speed" at 23, 45 and 57. Each comma matters, since C++ joins neighbouring
    // literals: without the first one, place 0 would read "Go!Shop".
    static constexpr Texts kTexts{
        "Go!",                                                          // 0
        "Shop",                                                         // 1
        "",                                                             // 2 reserved
        "Upgrade",                                                      // 3
        "World",                                                        // 4
        "Challenge",                                                    // 5
        "Settings",                                                     // 6
        "Level",                                                        // 7
        "Goals",                                                        // 8
        "Collect all the gold coins.",                                  // 9
        "Find the secret areas.",                                       // 10
        "Kill all monsters.",                                           // 11
        "Don't kill any monster.",                                      // 12
        "Jump as few times as possible.",                               // 13
        "Destroy all boxes.",                                           // 14
        "Collect all the circles with the glider.",                     // 15
        "Kill monsters with TNT.",                                      // 16
        "Collect all purple pieces.",                                   // 17
        "Loading",                                                      // 18
        "Best",                                                         // 19
        "Ranking",                                                      // 20
        "Shield",                                                       // 21
        "Sleep",                                                        // 22
        "Speed",                                                        // 23
        "Tap to jump",                                                  // 24
        "Hold tap to fly",                                              // 25
        "Tap to crush ground",                                          // 26
        "Hold to sprint",                                               // 27
        "Error...",                                                     // 28
        "Secret area",                                                  // 29
        "Mission completed",                                            // 30
        "monsters have been deactivated",                               // 31
        "Gems",                                                         // 32
        "Golds",                                                        // 33
        "h",                                                            // 34
        "min",                                                          // 35
        "sec",                                                          // 36
        "Ok",                                                           // 37
        "Boss's level have all the mechanics of the previous levels!",  // 38
        "Life",                                                         // 39
        "Seagull",                                                      // 40
        "TNT",                                                          // 41
        "Chili pepper",                                                 // 42
        "Shield",                                                       // 43
        "Sleep",                                                        // 44
        "Speed",                                                        // 45
        "Quantity",                                                     // 46
        "Your gold",                                                    // 47
        "Your gems",                                                    // 48
        "You got",                                                      // 49
        "Upgrade available !",                                          // 50
        "Bonus",                                                        // 51
        "Boost",                                                        // 52
        "Resource",                                                     // 53
        "Your life",                                                    // 54
        "Menu",                                                         // 55
        "Replay",                                                       // 56
        "Speed",                                                        // 57
        "Duration",                                                     // 58
        "Not enought gold!",                                            // 59
        "buy missing gold ?",                                           // 60
        "Max. level",                                                   // 61
        "Fly like a seagull.",                                          // 62
        "BOOOOM",                                                       // 63
        "Just enough to finish",                                        // 64
        "Use",                                                          // 65
        "New items will appear in",                                     // 66
        "items left",                                                   // 67
        "Protects you once.",                                           // 68
        "Disables some enemies.",                                       // 69
        "Increase your speed.",                                         // 70
        "No more life left",                                            // 71
        "Next life in",                                                 // 72
        "Now",                                                          // 73
        "Invite your friends to Glubbara for more fun !",               // 74
        "save me !",                                                    // 75
        "You need",                                                     // 76
        "Pause",                                                        // 77
        "Resume",                                                       // 78
        "Google play sign-in",                                          // 79
        "Connected",                                                    // 80
        "Disconnected",                                                 // 81
        "Next Update",                                                  // 82
        "Music",                                                        // 83
        "Battery saving",                                               // 84
        "Yes",                                                          // 85
        "No",                                                           // 86
        "Google Play",                                                  // 87
        "Follow us",                                                    // 88
        "Facebook",                                                     // 89
        "Rate us !",                                                    // 90
        "All your lives are available !",                               // 91
        "New daily challenge, come beat the record !",                  // 92
        "Come and discover the new levels !",                           // 93
        "Exit",                                                         // 94
        "Are you sure you want to exit Glubbara ?",                     // 95
        "cancel",                                                       // 96
        "Notifications",                                                // 97
        "START",                                                        // 98
        "Welcome to Glubbara !",                                        // 99
        "Use the joystick to move around.",                             // 100
        "You can tap to jump.",                                         // 101
        "You can jump twice.",                                          // 102
        "Jump on their head !",                                         // 103
        "Jump wall to wall.",                                           // 104
        "Well done !",                                                  // 105
        "Hello",                                                        // 106
        "Well done ! Now finish this level to have your reward.",       // 107
        "1, 2, 3 GO !",                                                 // 108
        "Take this seagull to fly !",                                   // 109
        "Take this TNT to explode monsters !",                          // 110
        "Take this nitro to run faster !",                              // 111
        "Run and jump !",                                               // 112
        "Daily gifts are here! Don't miss a day or the calendar will reset. See you tomorrow!",  // 113
        "Gift calendar",       // 114
        "Claim",               // 115
        "Day",                 // 116
        "Today",               // 117
        "Free",                // 118
        "Daily ranking",       // 119
        "Rewards",             // 120
        "",                    // 121 reserved
        "Facebook gift",       // 122
        "join your friends!",  // 123
        "connect now!",        // 124
        "Rate Glubbara",       // 125
        "Please rate or review Glubbara on Google play to give us valuable feedback !",  // 126
        "Later",                                                                         // 127
        "Never",                                                                         // 128
        "Review",                                                                        // 129
        "Privacy policy",                                                                // 130
        "Unlock this level",                                                             // 131
        "Unlock now",                                                                    // 132
        "Skip",                                                                          // 133
        "How to play",                                                                   // 134
        "Weekly ranking",                                                                // 135
        "Global ranking",                                                                // 136
        "Joystick",                                                                      // 137
        "Sound effects",                                                                 // 138
        "Help",                                                                          // 139
        "Report a bug",                                                                  // 140
        "Finish level fast as possible to have better rewards.",                         // 141
        "area",                                                                          // 142
        "sign-in",                                                                       // 143
        "Check my score !",                                                              // 144
        "Come play with me in Glubbara !",                                               // 145
        "",  // 146 reserved
        "Please rate or review Glubbara on App store to give us valuable feedback !",  // 147
    };
    // The list is static, so the reference stays valid until the program ends and returning it
    // copies nothing. Without static it would point at a local that is gone once the function
    // returns. Some facts are written out in more than one entry and have to be edited together:
    // the game's name is part of the texts at 74, 95, 99, 125, 126, 145 and 147, and the request
    // for a rating exists once for Google Play (126) and once for the App Store (147).
    return kTexts;
}

}  // namespace game
