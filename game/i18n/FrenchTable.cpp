/*
 * Holds the French captions as one constant list, in the same order as the English one, and hands
 * out a read-only reference to it. The two tables are tied by position alone: place 3 is "Upgrade"
 * in English and "Améliorer" here. Nothing compares them, so a text put in the wrong place
 * compiles and simply shows up under another caption. An entry added or removed in one table
 * therefore has to be added or removed at the same place in the other.
 */
#include "game/i18n/StringTable.h"

namespace game {

// Returns the list as it stands and doesn't look at the English table. A place left empty here
// comes back as an empty string, so a text without a translation needs its English wording written
// into this list, as at 122, if something is to appear.
const StringTable::Texts& StringTable::French() {
    // Places 2, 121 and 146 are empty as in English, but 74 is empty in French only, so a caption
    // can be blank in one language and filled in the other. The texts at 113, 126 and 147 are each
    // split over two literals with no comma between them, which C++ joins into one entry. The
    // space before the closing quote of the first part belongs to the text: "précieux " and "!"
    // give "précieux !". A comma put between the parts of 113 would make two entries and push
    // "Calendrier des cadeaux" from 114 to 115.
    static constexpr Texts kTexts{
        "Go !",                                                                     // 0
        "Magasin",                                                                  // 1
        "",                                                                         // 2 reserved
        "Améliorer",                                                                // 3
        "Monde",                                                                    // 4
        "Défi",                                                                     // 5
        "Paramètres",                                                               // 6
        "Niveau",                                                                   // 7
        "Objectifs",                                                                // 8
        "Ramasser toutes les pièces d'or.",                                         // 9
        "Trouver les zones secrètes.",                                              // 10
        "Tuer tous les monstres.",                                                  // 11
        "Ne tuer aucun monstre.",                                                   // 12
        "Sauter le moins de fois possible.",                                        // 13
        "Détruire toutes les caisses.",                                             // 14
        "Ramasser tous les cercles avec le planeur.",                               // 15
        "Tuer des monstres avec la TNT.",                                           // 16
        "Ramasser tous les morceaux violets.",                                      // 17
        "Chargement",                                                               // 18
        "Record",                                                                   // 19
        "Classement",                                                               // 20
        "Bouclier",                                                                 // 21
        "Sommeil",                                                                  // 22
        "Vitesse",                                                                  // 23
        "Touche pour sauter",                                                       // 24
        "Maintiens pour voler",                                                     // 25
        "Touche pour écraser le sol",                                               // 26
        "Maintiens pour sprinter",                                                  // 27
        "Erreur...",                                                                // 28
        "Zone secrète",                                                             // 29
        "Mission accomplie",                                                        // 30
        "monstres ont été désactivés",                                              // 31
        "Gemmes",                                                                   // 32
        "Or",                                                                       // 33
        "h",                                                                        // 34
        "min",                                                                      // 35
        "sec",                                                                      // 36
        "Ok",                                                                       // 37
        "Le niveau du boss réunit toutes les mécaniques des niveaux précédents !",  // 38
        "Vie",                                                                      // 39
        "Mouette",                                                                  // 40
        "TNT",                                                                      // 41
        "Piment",                                                                   // 42
        "Bouclier",                                                                 // 43
        "Sommeil",                                                                  // 44
        "Vitesse",                                                                  // 45
        "Quantité",                                                                 // 46
        "Ton or",                                                                   // 47
        "Tes gemmes",                                                               // 48
        "Tu as obtenu",                                                             // 49
        "Amélioration disponible !",                                                // 50
        "Bonus",                                                                    // 51
        "Boost",                                                                    // 52
        "Ressource",                                                                // 53
        "Tes vies",                                                                 // 54
        "Menu",                                                                     // 55
        "Rejouer",                                                                  // 56
        "Vitesse",                                                                  // 57
        "Durée",                                                                    // 58
        "Pas assez d'or !",                                                         // 59
        "acheter l'or manquant ?",                                                  // 60
        "Niveau max.",                                                              // 61
        "Vole comme une mouette.",                                                  // 62
        "BOOOOM",                                                                   // 63
        "Juste assez pour finir",                                                   // 64
        "Utiliser",                                                                 // 65
        "Nouveaux articles dans",                                                   // 66
        "articles restants",                                                        // 67
        "Te protège une fois.",                                                     // 68
        "Neutralise certains ennemis.",                                             // 69
        "Augmente ta vitesse.",                                                     // 70
        "Plus aucune vie",                                                          // 71
        "Prochaine vie dans",                                                       // 72
        "Maintenant",                                                               // 73
        "",                                    // 74 the invitation is not offered in French
        "sauve-moi !",                         // 75
        "Il te faut",                          // 76
        "Pause",                               // 77
        "Reprendre",                           // 78
        "Connexion Google Play",               // 79
        "Connecté",                            // 80
        "Déconnecté",                          // 81
        "Prochaine mise à jour",               // 82
        "Musique",                             // 83
        "Économie de batterie",                // 84
        "Oui",                                 // 85
        "Non",                                 // 86
        "Google Play",                         // 87
        "Suis-nous",                           // 88
        "Facebook",                            // 89
        "Note-nous !",                         // 90
        "Toutes tes vies sont disponibles !",  // 91
        "Nouveau défi du jour, viens battre le record !",                         // 92
        "Viens découvrir les nouveaux niveaux !",                                 // 93
        "Quitter",                                                                // 94
        "Es-tu sûr de vouloir quitter Glubbara ?",                                // 95
        "annuler",                                                                // 96
        "Notifications",                                                          // 97
        "COMMENCER",                                                              // 98
        "Bienvenue dans Glubbara !",                                              // 99
        "Utilise le joystick pour te déplacer.",                                  // 100
        "Tu peux toucher l'écran pour sauter.",                                   // 101
        "Tu peux sauter deux fois.",                                              // 102
        "Saute-leur sur la tête !",                                               // 103
        "Saute de mur en mur.",                                                   // 104
        "Bien joué !",                                                            // 105
        "Salut",                                                                  // 106
        "Bien joué ! Maintenant, termine ce niveau pour obtenir ta récompense.",  // 107
        "1, 2, 3 PARTEZ !",                                                       // 108
        "Prends cette mouette pour voler !",                                      // 109
        "Prends cette TNT pour faire exploser les monstres !",                    // 110
        "Prends cette nitro pour courir plus vite !",                             // 111
        "Cours et saute !",                                                       // 112
        "Les cadeaux quotidiens sont là ! Ne manque pas un jour, sinon le calendrier repart à "
        "zéro. À demain !",        // 113
        "Calendrier des cadeaux",  // 114
        "Récupérer",               // 115
        "Jour",                    // 116
        "Aujourd'hui",             // 117
        "Gratuit",                 // 118
        "Classement du jour",      // 119
        "Récompenses",             // 120
        "",                        // 121 reserved
        "Facebook gift",       // 122 no French text: the English one rather than a blank caption
        "rejoins tes amis !",  // 123
        "connecte-toi !",      // 124
        "Noter Glubbara",      // 125
        "Note ou commente Glubbara sur Google Play pour nous donner ton avis, il nous est précieux "
        "!",                                                                                // 126
        "Plus tard",                                                                        // 127
        "Jamais",                                                                           // 128
        "Donner mon avis",                                                                  // 129
        "Politique de confidentialité",                                                     // 130
        "Débloquer ce niveau",                                                              // 131
        "Débloquer maintenant",                                                             // 132
        "Passer",                                                                           // 133
        "Comment jouer",                                                                    // 134
        "Classement de la semaine",                                                         // 135
        "Classement mondial",                                                               // 136
        "Joystick",                                                                         // 137
        "Effets sonores",                                                                   // 138
        "Aide",                                                                             // 139
        "Signaler un bug",                                                                  // 140
        "Termine le niveau le plus vite possible pour obtenir de meilleures récompenses.",  // 141
        "zone",                                                                             // 142
        "connexion",                                                                        // 143
        "Regarde mon score !",                                                              // 144
        "Viens jouer avec moi à Glubbara !",                                                // 145
        "",  // 146 reserved
        "Note ou commente Glubbara sur l'App Store pour nous donner ton avis, il nous est précieux "
        "!",  // 147
    };
    // The list is static, so callers may keep the reference for as long as the program runs. When
    // adding texts, keep to the style of the others: the player is addressed as "tu" ("Ton or",
    // "Prends cette mouette"), apart from the set phrase "PARTEZ" at 108; the goals at 9 to 17 use
    // the infinitive; and a space comes before "!" and "?". Accented letters take more than one
    // byte in UTF-8, so "Améliorer" has 9 letters but 10 bytes, and cutting or measuring a caption
    // by bytes can split a letter.
    return kTexts;
}

}  // namespace game
