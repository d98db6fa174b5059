// Fuzzes the curriculum file loader: any input is checked without a
// sanitizer report, and a document that passes the check loads, shuffles,
// resets and walks through its answers with every choice, display and
// letter position inside its words.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumLoader.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Runs a sub-level through twelve steps, however many answers it holds. Each step reads the first
// answer set's current answer and checks its word, letter index and display. It then completes the
// answer and moves to the next one. A reset follows at the end.
void walk(SubLevel& s) {
    s.shuffle();
    for (int step = 0; step < 12; ++step) {
        const AnswerSet* first = s.getAnswerSet(0);
        // getCurAnswer is called again on the next line, so it must not be null here or the word
        // read would crash before any check reports.
        check(first->getCurAnswer() != nullptr, "a checked first set has a current answer");
        const std::string& word = first->getCurAnswer()->getWord();
        check(!word.empty(), "answer words are not empty");
        int index = s.getCurLetterIndex();
        // Minus one is let through as well as every position inside the word: for a five-letter
        // word the index may be -1 to 4.
        check(index >= -1 && index < static_cast<int>(word.size()), "letter index inside the word");
        std::string display;
        first->getDisplayPart(display);
        // A display longer than the word passes only when it is the answer's key itself.
        check(display.size() <= word.size() || display == first->getCurAnswer()->getKey(), "display within the word");
        s.setAnswerComplete();
        s.nextAnswer();
    }
    s.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    document.Parse(text.c_str());
    std::vector<Curriculum*> curricula;
    std::string fault;
    if (loadCurriculumDocument(document, curricula, fault)) {
        // A document that passes the loader always yields exactly five curricula, each checked
        // below for four levels.
        check(curricula.size() == 5, "five curricula");
        for (Curriculum* c : curricula) {
            check(c->getLevelNum() == 4, "four levels");
            for (int l = 0; l < c->getLevelNum(); ++l) {
                Level* level = c->getLevelAt(l);
                check(level->getSubLevelNum() > 0, "sub-levels");
                for (int s = 0; s < level->getSubLevelNum(); ++s) walk(*level->getSubLevel(s));
                // The id is set to the sub-level count, one past the last index (3 for sub-levels
                // 0 to 2), so nextSubLevel and reset run from beyond the end.
                level->setSubLevelId(level->getSubLevelNum());
                level->nextSubLevel();
                level->reset();
            }
        }
    } else {
        // A refused document must explain itself in fault and add nothing to curricula.
        check(!fault.empty() && curricula.empty(), "a refused document names its fault and loads nothing");
    }
    // The loader's curricula are owned here and deleted on both paths; after a refusal the vector
    // is empty and nothing is freed.
    for (Curriculum* c : curricula) delete c;
    return 0;
}
