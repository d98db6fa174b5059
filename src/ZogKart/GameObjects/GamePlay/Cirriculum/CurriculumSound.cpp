// The curriculum's voice sequences: cue names, the tables of steps by
// gadget, level and sub-level, and the frame that every play operation
// shares (gates, silencing the voice, queuing).
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumSound.h"

#include <cstdio>

#include "General/Audio/AudioDevice.h"
#include "General/Audio/PlaySequence.h"
#include "General/Base/Singleton.h"
#include "General/Debug/Assert.h"
#include "Platform/LTM.h"
#include "RacingEngine/Common/SR_Random.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/VoiceOver.h"

// driverName uses only the first form of each row; the row is the player's driver type.
const char* const CHARACTER_NAME_VOICE[7][3] = {
    {"h_RAN_Hemlund_1", "h_RAN_Hemlund_5", "h_RAN_Hemlund_4"},
    {"h_RAN_Dorvs_1", "h_RAN_Dorvs_5", "h_RAN_Dorvs_4"},
    {"h_RAN_Tellowarp_1", "h_RAN_Tellowarp_5", "h_RAN_Tellowarp_4"},
    {"h_RAN_Duvo_1", "h_RAN_Duvo_5", "h_RAN_Duvo_4"},
    {"h_RAN_Grivelot_1", "h_RAN_Grivelot_5", "h_RAN_Grivelot_4"},
    {"h_RAN_Quorinzog_1", "h_RAN_Quorinzog_5", "h_RAN_Quorinzog_4"},
    {"h_RAN_Morva_1", "h_RAN_Morva_5", "h_RAN_Morva_4"},
};

// Indexed by a lower-case letter minus 'a', so 'b' gives "bubble".
const char* const CurriculumSound::referenceWord[26] = {
    "apple", "bubble", "captain", "dance",   "egg",   "fish",  "garden",     "home",    "inside",
    "jellyfish", "kick", "lemon", "magic", "neighbor", "octopus", "pencil", "quick", "race",
    "sand",  "tiger",  "underwater", "visitor", "wiggle", "box", "yarn", "zoo",
};

// praise picks one of the four at random.
const char* const CurriculumSound::CAVOICE[4] = {"h_BN_Great_5", "h_BN_TerrificTuneUp_5", "PET0487",
                                                 "h_BN_LookingGood_5"};

namespace {

struct LocaleInfo {
    const char* locale;
    const char* suffix;
};
// Only these two locales are matched; "en-us" has an empty suffix, so it and every unmatched
// locale keep the plain cue.
const LocaleInfo LOCALE_INFO[2] = {{"en-us", ""}, {"en-gb", "gb"}};

// ASCII ranges only; any other character counts as neither case.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

const RaceFacts* facts() { return GetRaceFacts(); }

// With no race facts, or a driver type outside 0 to 6, the first driver's name is used.
const char* driverName() {
    int driver = facts() != nullptr ? facts()->playerDriverType() : 0;
    if (driver < 0 || driver > 6) driver = 0;
    return CHARACTER_NAME_VOICE[driver][0];
}

bool holdsPowerUp() { return facts() != nullptr && facts()->playerHoldsPowerUp(); }

// The word-builder race's reward kind; only 0, 1 and 2 exist.
int rewardKind() {
    int kind = facts() != nullptr ? facts()->wordBuilderRewardKind() : -1;
    QZK_ASSERT_MSG(kind >= 0 && kind <= 2, "false");
    return kind;
}

}  // namespace

// The steps of one sequence being built. A letter that the text lacks and
// an empty word or file name give no step.
class CurriculumSound::Steps {
public:
    // Owns the sequence until release; the destructor deletes whatever was not released, and after
    // release it deletes a null pointer.
    Steps() : mSequence(new PlaySequence(Fixed())) {}
    ~Steps() { delete mSequence; }
    // The flags mark the entry as a named cue, a spoken-word sound, or a raw file path taken as
    // given.
    void cue(const std::string& name) { add(name, true, false); }
    void word(const std::string& text) { add(getWordSoundCue(text), false, false); }
    void file(const std::string& path) { add(path, false, true); }
    void letter(const std::string& text, size_t i) {
        if (i < text.size()) cue(getLetterSoundCue(text[i]));
    }
    void letterInWord(const std::string& text, size_t i) {
        if (i < text.size()) cue(getLetterInWordCue(text[i]));
    }
    void referenceWordOf(const std::string& text, size_t i) {
        if (i < text.size()) add(getWordSoundCueFromLetter(text[i]), false, false);
    }
    // Always the correct-answer sound first, then one of the four praise voices.
    void praise() {
        cue("ui_correct");
        cue(CAVOICE[Random::sGetUInt32(4)]);
    }
    // Hands the sequence to the caller, who then owns it; queue passes it straight to the audio
    // device.
    PlaySequence* release() {
        PlaySequence* s = mSequence;
        mSequence = nullptr;
        return s;
    }

private:
    // Empty names are dropped here, which is how a non-letter or an empty word yields no step.
    void add(const std::string& name, bool isCue, bool rawPath) {
        if (!name.empty()) mSequence->mPlayNodes.push_back(PlayNode(name, Fixed(), isCue, rawPath));
    }
    PlaySequence* mSequence;
};

// Adding 32 lowers an ASCII capital: 'Z' becomes 'z' and gives "lettervoicez", or "lettervoicezgb"
// under "en-gb"; only z reads the locale.
std::string CurriculumSound::getLetterSoundCue(char c) {
    if (isUpper(c)) c = static_cast<char>(c + 32);
    std::string cue = std::string("lettervoice") + c;
    if (c == 'z') {
        const std::string locale = LTM::CSystem().GetLocale().raw();
        for (const LocaleInfo& info : LOCALE_INFO) {
            if (locale == info.locale) {
                cue += info.suffix;
                break;
            }
        }
    }
    return cue;
}

// Unlike getLetterSoundCue, the letter's case is kept.
std::string CurriculumSound::getLetterInWordCue(char c) { return std::string("letterInWord") + c; }

// Example: "apple" gives "L_LROM_Apple_3.ogg"; only the first letter is raised.
std::string CurriculumSound::getWordSoundCue(std::string w) {
    if (w.empty()) return std::string();
    if (isLower(w[0])) w[0] = static_cast<char>(w[0] - 32);
    return "L_LROM_" + w + "_3.ogg";
}

// Example: 'B' is lowered to 'b', which picks "bubble" and gives "L_LROM_Bubble_3.ogg".
std::string CurriculumSound::getWordSoundCueFromLetter(char c) {
    if (isUpper(c)) c = static_cast<char>(c + 32);
    if (!isLower(c)) return std::string();
    return getWordSoundCue(referenceWord[c - 'a']);
}

// The garage never counts as over, and with no race facts nothing does, so sound still plays
// there.
bool CurriculumSound::raceOver(int gadget) const {
    if (gadget == GADGET_GARAGE) return false;
    return facts() != nullptr && facts()->hasRace() && facts()->isRaceOver();
}

// Clears the stored id once the sequence has ended, so the next question call builds a new one.
bool CurriculumSound::questionStillPlaying() {
    if (mQuestionSeqId != 0 && AudioDevice::sInstance()->isSequencePlaying(mQuestionSeqId)) return true;
    mQuestionSeqId = 0;
    return false;
}

// Stops the voice-over, every running sequence and all voice audio before adding, so each new line
// cuts off whatever was being said; slot receives the new id.
int CurriculumSound::queue(Steps& steps, int32_t& slot) {
    Singleton<VoiceOver, Tag_Singleton_Manual>::instance()->stopAll();
    AudioDevice* device = AudioDevice::sInstance();
    device->stopAllSequence();
    device->StopAudioType(EAU_Voice);
    slot = device->addPlaySequence(steps.release());
    return slot;
}

// While the question still plays its id is returned at once, with no rebuild and no change to the
// prompt state.
int CurriculumSound::playQuestionSound(int gadget, int level, int subLevel, const std::string& text) {
    if (questionStillPlaying()) return mQuestionSeqId;
    if (raceOver(gadget)) return 0;
    Steps s;
    questionSteps(s, gadget, level, subLevel, text);
    return queue(s, mQuestionSeqId);
}

// The opening lines of the target-word race and the garage are said only while the prompt state is
// 0, which then moves to 1; reset brings them back.
void CurriculumSound::questionSteps(Steps& s, int gadget, int level, int subLevel, const std::string& text) {
    switch (gadget) {
        case GADGET_STAGING_LIGHT:
            if (level == 1) {
                // Example: sub-level 4 gives "tapTheUppercaseLetters", 5 and above the lower-case
                // cue.
                s.cue(subLevel <= 3 ? "tapAllTheUppercaseLetters"
                                    : subLevel == 4 ? "tapTheUppercaseLetters" : "tapTheLowercaseLetters");
            } else if (level == 2) {
                s.cue("h_RAN_TapThe_1");
                s.letter(text, 0);
                s.cue("h_RAN_InEachRow_3");
            } else if (level == 3 || level == 4) {
                s.cue(level == 4 && subLevel >= 2 ? "tapALetterToFinishTheWord" : "tapALetterToSpellTheWord");
                s.word(text);
            }
            break;
        case GADGET_WORD_BUILDER:
            if (level == 1) {
                s.letter(text, 0);
                s.cue("h_BN_Now_1");
                s.cue(subLevel <= 2   ? "driveWithTheUppercaseLetter"
                      : subLevel <= 4 ? "driveWithTheLowercaseLetter"
                                      : "driveWithTheMatchingUppercaseLetter");
            } else if (level >= 2 && level <= 4) {
                // The gate cue is chosen by the race's reward kind 0, 1 or 2.
                static const char* const gateCue[3] = {"h_BN_DriveThroughAGate_2", "h_BN_TakeAJump_2",
                                                       "h_BN_ChooseASide_2"};
                s.letter(text, 0);
                s.letter(text, 1);
                s.cue("h_BN_Now_1");
                s.cue(gateCue[rewardKind()]);
                s.cue("toCompleteAWord");
            }
            break;
        case GADGET_TARGET_WORD:
            if (mPromptState == 0) {
                s.cue("collectLetterBubblesToSpellTheWord");
                mPromptState = 1;
            } else {
                s.cue("nextWord");
            }
            s.word(text);
            break;
        case GADGET_JELLYFISH:
            // A level outside 1 to 4 leaves the previous question cue to be said again.
            if (level == 1)
                mCurQuestionCue = subLevel >= 5 ? "catchWithLowercaseLetters" : "catchWithLetters";
            else if (level == 2)
                mCurQuestionCue = "catchWithLettersFacingRightWay";
            else if (level == 3 || level == 4)
                mCurQuestionCue = "catchWithCorrectSpellWord";
            s.cue(mCurQuestionCue);
            s.cue("h_BN_RememberFrstTCtchTnAndCrs_5");
            break;
        case GADGET_GARAGE:
            if (mPromptState == 0) {
                s.cue("h_BN_TimeForATuneUp_5");
                mPromptState = 1;
            }
            if (level == 1) {
                s.cue("tightenWithTheLetter");
                s.letter(text, 0);
            } else if (level == 2) {
                s.cue("tightenWithALetterMakeTheSound");
                s.letterInWord(text, 0);
                s.cue("asIn");
                s.referenceWordOf(text, 0);
            } else if (level == 3) {
                s.cue("tightenWithTheLetterMissingFromTheWord");
                s.word(text);
            } else if (level == 4) {
                s.cue("tightenWiththeLetterPairMissingFromTheWord");
                s.word(text);
            }
            break;
        default:
            break;
    }
}

// The sub-level is not used by any correct-answer step.
int CurriculumSound::playCorrectAnswerSound(int gadget, int level, int, const std::string& text, bool complete) {
    if (raceOver(gadget)) return 0;
    Steps s;
    correctSteps(s, gadget, level, text, complete);
    return queue(s, mAnswerSeqId);
}

// The right-answer count picks special lines: 9 gives one of two finish lines at even odds, 8 the
// one-more line, any other count the ordinary lines.
void CurriculumSound::catchCue(Steps& s) const {
    const int n = facts() != nullptr ? facts()->playerJellyFishRightAnswerNum() : 0;
    if (n == 9) {
        if (Random::sGetUInt32(2) == 0) {
            s.cue("h_RAN_ThatsTenFor_1");
            s.cue(driverName());
            s.cue("h_RAN_ItsARaceToTheFinish_5");
        } else {
            s.cue(driverName());
            s.cue("h_RAN_HasTnAndIsHdngFrThFnshLn_5");
        }
        return;
    }
    if (n == 8) {
        s.cue(driverName());
        s.cue("h_RAN_OnlyNeedsOneMoreToWin_5");
        return;
    }
    static const char* const ordinary[4] = {"h_RAN_Gotem_5", "h_RAN_NiceCatch_5", "h_RAN_GreatSnag_5",
                                            "h_RAN_AnotherJellyfishInTheNet_5"};
    // r from 0 to 4: 0 to 3 pick an ordinary line, 4 says the line with the driver's name, so one
    // draw in five names the driver.
    uint32_t r = Random::sGetUInt32(5);
    if (r < 4) {
        s.cue(ordinary[r]);
    } else {
        s.cue("h_RAN_AnotherJellyfishFor_1");
        s.cue(driverName());
    }
}

void CurriculumSound::correctSteps(Steps& s, int gadget, int level, const std::string& text, bool complete) {
    switch (gadget) {
        case GADGET_STAGING_LIGHT:
            s.cue("h_BROM_CA");
            s.letter(text, 0);
            break;
        case GADGET_WORD_BUILDER: {
            s.cue("h_BROM_CA");
            if (level == 1)
                s.letter(text, 0);
            else
                s.word(text);
            const int kind = rewardKind();
            if (kind == 0 && !holdsPowerUp()) s.cue("h_BN_YouEarnedAPowerUp_5");
            if (kind == 2) {
                // The unlock sound plays at once, outside the queued sequence.
                AudioDevice::sInstance()->PlaySoundCue("unlock_shortcut");
                s.cue("h_BN_YouUnlckdThShrtCtGFrIt_5");
            }
            break;
        }
        case GADGET_TARGET_WORD:
            if (complete) {
                s.word(text);
                s.cue("ui_correct");
                if (!holdsPowerUp()) s.cue("h_RAN_PowerUpEarned_5");
            } else {
                s.letter(text, 0);
                s.cue("h_BROM_CA");
                // r runs from 0 to 99 and r <= 32 holds for 33 values, so the extra line comes
                // about one time in three.
                const uint32_t r = Random::sGetUInt32(100);
                // Prompt state 2 marks the last letter; it drops back to 1 whether or not the
                // last-letter line is drawn.
                if (mPromptState == 2) {
                    if (r <= 32) s.cue("lastLetter");
                    mPromptState = 1;
                } else if (r <= 32) {
                    s.cue("caanotherbubble");
                }
            }
            break;
        case GADGET_JELLYFISH:
            // The count sound plays at once, outside the queued sequence.
            AudioDevice::sInstance()->PlaySoundCue("ui_count_01");
            if (level <= 2)
                s.letter(text, 0);
            else
                s.word(text);
            s.cue("h_BROM_CA");
            catchCue(s);
            break;
        // Level 4 and any higher level share the final branch: the whole word when complete, else
        // the first two letters; praise follows only when complete.
        case GADGET_GARAGE:
            if (level == 1) {
                s.letter(text, 0);
            } else if (level == 2) {
                s.letterInWord(text, 0);
            } else if (level == 3) {
                if (complete)
                    s.word(text);
                else
                    s.letter(text, 0);
            } else if (complete) {
                s.word(text);
            } else {
                s.letter(text, 0);
                s.letter(text, 1);
            }
            if (complete) s.praise();
            break;
        default:
            break;
    }
}

int CurriculumSound::playWrongAnswerSound(int gadget, const std::string& text) {
    if (raceOver(gadget)) return 0;
    Steps s;
    wrongSteps(s, gadget, text);
    return queue(s, mAnswerSeqId);
}

// Staging light and garage only repeat the first letter, with no wrong-answer sound.
void CurriculumSound::wrongSteps(Steps& s, int gadget, const std::string& text) const {
    switch (gadget) {
        case GADGET_STAGING_LIGHT:
        case GADGET_GARAGE:
            s.letter(text, 0);
            break;
        case GADGET_WORD_BUILDER:
            s.cue("ui_wrong");
            // Each of the four variants has an even chance; three of them name the driver.
            switch (Random::sGetUInt32(4)) {
                case 0:
                    s.cue("h_RAN_OhhhNotQuiteNoPowerUpFor_1");
                    s.cue(driverName());
                    s.cue("h_RAN_ThisTime_5");
                    break;
                case 1:
                    s.cue("h_RAN_NiceDrivingBy_1");
                    s.cue(driverName());
                    s.cue("h_RAN_ButThatWasntTheAnswer_5");
                    break;
                case 2:
                    s.cue("h_RAN_LooksLkOrDrvrsNdTBfUpOnT_5");
                    break;
                default:
                    s.cue("h_RAN_DontWorry_1");
                    s.cue(driverName());
                    s.cue("h_RAN_YoullHvAnthrChncWthNxtLt_5");
                    break;
            }
            break;
        case GADGET_TARGET_WORD:
            s.cue("h_BROM_WA");
            break;
        case GADGET_JELLYFISH:
            s.cue("h_BROM_WA");
            switch (Random::sGetUInt32(5)) {
                case 0:
                    s.cue("h_RAN_UhOhThatsNotQuiteRight_5");
                    break;
                case 1:
                    s.cue("h_RAN_OoohThtsOnNstyJllyfsh_5");
                    break;
                case 2:
                    s.cue("h_RAN_OhNo_1");
                    s.cue(driverName());
                    s.cue("h_RAN_ThatLooksLikeItSmarts_5");
                    break;
                case 3:
                    s.cue("h_RAN_LooksLike_1");
                    s.cue(driverName());
                    s.cue("h_RAN_IsLearningTheHardWayOuch_5");
                    break;
                default:
                    s.cue("h_RAN_ByTheLookOfThatSting_1");
                    s.cue(driverName());
                    s.cue("h_RAN_PickedAWrongAnswer_5");
                    break;
            }
            break;
        default:
            break;
    }
}

// Uses the question slot but does not wait for a running question; for any gadget but these two an
// empty sequence is still queued and still silences the voice.
int CurriculumSound::playHintSound(int hintKind, GADGET_TYPE gadget, const std::string& text) {
    if (raceOver(gadget)) return 0;
    Steps s;
    if (gadget == GADGET_WORD_BUILDER) {
        if (hintKind == 1) s.cue("h_BN_RememberPckUpLttrsAndThnD_5");
        if (hintKind == 2) s.cue("h_BN_PickSdWthCrrctlySplldWrd_3");
    } else if (gadget == GADGET_TARGET_WORD) {
        s.cue("collectLetterBubblesToSpellTheWord");
        s.word(text);
    }
    return queue(s, mQuestionSeqId);
}

// The race-over check is not made here, and the path goes into the sequence as a raw file.
int CurriculumSound::playCyoQuestionSound(const std::string& path) {
    if (questionStillPlaying()) return mQuestionSeqId;
    std::printf("%s\n", path.c_str());
    Steps s;
    if (mPromptState == 0) {
        s.cue("h_BN_TimeForATuneUp_5");
        mPromptState = 1;
    }
    s.cue("h_BN_SpellTheWord_1");
    s.file(path);
    return queue(s, mQuestionSeqId);
}

// A one-character text is spoken as its letter cue; anything longer is played as a file path.
int CurriculumSound::playCyoCorrectAnswerSound(const std::string& text, bool) {
    Steps s;
    if (text.size() == 1)
        s.letter(text, 0);
    else
        s.file(text);
    return queue(s, mAnswerSeqId);
}

// Queued in the question slot, so isPlayingQuestionSound reports it too.
void CurriculumSound::playCyoHintSound(const std::string& text) {
    Steps s;
    s.cue("tightenWithTheLetter");
    s.letter(text, 0);
    queue(s, mQuestionSeqId);
}

bool CurriculumSound::isPlayingQuestionSound() { return questionStillPlaying(); }

// Like questionStillPlaying, clears the answer id once its sequence has ended.
bool CurriculumSound::isPlayingCASound() {
    if (mAnswerSeqId != 0 && AudioDevice::sInstance()->isSequencePlaying(mAnswerSeqId)) return true;
    mAnswerSeqId = 0;
    return false;
}

// The question cue stays, so a jellyfish question at a level outside 1 to 4 still reuses it.
void CurriculumSound::reset() {
    mPromptState = 0;
    mQuestionSeqId = 0;
    mAnswerSeqId = 0;
}
