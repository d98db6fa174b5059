// The curriculum's vocabulary: the activities (gadgets), the kinds of answer
// set, the element and attribute names of the curriculum file and the
// developer messages.
#pragma once

// Values 1 to 5 are the gadgets the manager indexes in its per-gadget tables as value minus one;
// GADGET_TUTORIAL is only given to the tutorial curriculum the manager builds in code.
enum GADGET_TYPE {
    GADGET_NONE = 0,
    GADGET_STAGING_LIGHT = 1,
    GADGET_WORD_BUILDER = 2,
    GADGET_TARGET_WORD = 3,
    GADGET_JELLYFISH = 4,
    GADGET_GARAGE = 5,
    GADGET_TUTORIAL = 6,
};

enum ANSWER_SET_TYPE {
    ANSWER_SET_NONE = 0,
    ANSWER_SET_UPPER_CASE = 1,
    ANSWER_SET_LOWER_CASE = 2,
    ANSWER_SET_LETTERS = 3,
    ANSWER_SET_OTHER_WORDS = 4,
    ANSWER_SET_GENERATED_LETTERS = 5,
    ANSWER_SET_OTHER_FIRST_LETTERS = 6,
    ANSWER_SET_SPELLED_WORD = 7,
    ANSWER_SET_MISSING_LETTER = 8,
    ANSWER_SET_LETTER_PAIR = 9,
    ANSWER_SET_WHOLE_WORDS = 10,
};

namespace CurriculumXml {

// The file CurriculumManager::load reads, and the one sStartUp names in its stop message when
// loading fails.
inline constexpr const char* DATASET_PATH = "Data/Curriculum/QLM_MDD.xml";
inline constexpr const char* CURRICULUM = "Curriculum";
// The loader makes one curriculum for each Gadget child of the root element; Level, Sublevel and
// AnswerSet nest below it, as the check's fault messages show.
inline constexpr const char* GADGET = "Gadget";
inline constexpr const char* LEVEL = "Level";
inline constexpr const char* SUB_LEVEL = "Sublevel";
inline constexpr const char* ANSWER_SET = "AnswerSet";
inline constexpr const char* ANSWER = "Answer";
inline constexpr const char* ID = "ID";
inline constexpr const char* STYPE = "Type";
inline constexpr const char* DISPLAY_MSG = "DisplayMsg";
inline constexpr const char* TUTORIAL_TYPE = "TutorialType";
inline constexpr const char* TUTORIAL_ID = "TutorialContent";
inline constexpr const char* CHOICE_PART = "ChoicePart";
inline constexpr const char* CONTENT = "Content";
inline constexpr const char* IS_CORRECT = "IsCorrect";

// The answers setHackLevels returns. SET_SUCCESS is followed by the gadget's name, and NO_SUBLEVEL
// by the level's sub-level count, as in "Wrong sublevel ID. ID should be 1 ~ 6".
inline constexpr const char* TURN_OFF_CHEAT = "Curriculum Hacking turned off\n for all gadgets.\n(gadgetId is 0)";
inline constexpr const char* SET_SUCCESS = "Levels set successfully for gadget\n ";
// These ranges match setHackLevels: gadget 1 to 5, and level 1 to 4, also capped by the
// curriculum's own level count.
inline constexpr const char* NO_GADGET = "Wrong gadget ID. (ID 1 ~ 5)";
inline constexpr const char* NO_LEVEL = "Wrong level ID. (ID 1 ~ 4)";
inline constexpr const char* NO_SUBLEVEL = "Wrong sublevel ID. \nID should be 1 ~ ";

// Index gadget - 1.
inline constexpr const char* GADGET_NAMES[6] = {
    "Dorirov Avera Duvovu", "Zidudo Razud", "Zadid u Vizi", "Verozuviradi", "Diredoro Zuzuda", "Tutorial",
};

}  // namespace CurriculumXml
