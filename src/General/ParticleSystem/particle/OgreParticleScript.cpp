// The particle script reader: templates of a head line and a braced body,
// whose lines set the template's parameters or open emitter and affector
// blocks; every line is trimmed, blank lines and "//" comments are skipped.
#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"
#include "General/ParticleSystem/particle/Emitter/OgreParticleEmitter.h"
#include "General/ParticleSystem/particle/OgreParticleAffector.h"
#include "General/ParticleSystem/particle/OgreParticleSystem.h"
#include "General/ParticleSystem/particle/OgreParticleSystemManager.h"
#include "General/ParticleSystem/particle/Render/OgreParticleSystemRenderer.h"

namespace Ogre {

namespace {

const char kHeadKeyword[] = "particle_system ";
const char kBlanks[] = "\t ";

bool skipped(const String& line) { return line.empty() || StringUtil::startsWith(line, "//", false); }

// The next line that is neither blank nor a comment; empty at the end.
String nextLine(DataStream* stream) {
    while (!stream->eof()) {
        String line = stream->getLine(true);
        if (!skipped(line)) return line;
    }
    return String();
}

bool opensEmitter(const String& line) { return StringUtil::startsWith(line, "emitter", false); }
bool opensAffector(const String& line) { return StringUtil::startsWith(line, "affector", false); }

// The name and the value of an attribute line; false when there is no value
// (such a line is ignored rather than applied with an empty value).
bool splitAttribute(const String& line, StringVector& words) {
    words = StringUtil::split(line, kBlanks, 1);
    return words.size() == 2;
}

}  // namespace

void ParticleSystemManager::parseScript(DataStream*& stream) {
    ParticleSystem* current = nullptr;
    while (stream != nullptr && !stream->eof()) {
        const String line = stream->getLine(true);
        if (skipped(line)) continue;
        if (current == nullptr) {
            const bool keyword = StringUtil::startsWith(line, kHeadKeyword, false);
            current = createTemplate(keyword ? line.substr(sizeof kHeadKeyword - 1) : line);
            // A taken name: the refused template's whole block goes unread, so
            // that its lines never become heads of templates of their own.
            if (current == nullptr) skipRefusedTemplate(stream);
            else skipToNextOpenBrace(stream);
        } else if (line == "}") {
            current = nullptr;
        } else if (opensEmitter(line) || opensAffector(line)) {
            const StringVector words = StringUtil::split(line, kBlanks);
            if (words.size() < 2) {
                skipToNextCloseBrace(stream);
                continue;
            }
            skipToNextOpenBrace(stream);
            if (opensEmitter(line)) parseNewEmitter(words[1], stream, current);
            else parseNewAffector(words[1], stream, current);
        } else {
            parseAttrib(line, current);
        }
    }
}

void ParticleSystemManager::skipToNextOpenBrace(DataStream*& stream) {
    String line;
    do line = stream->getLine(true);
    while (line != "{" && !stream->eof());
}

void ParticleSystemManager::skipToNextCloseBrace(DataStream*& stream) {
    String line;
    do line = stream->getLine(true);
    while (line != "}" && !stream->eof());
}

// Read as a template would be, its emitter and affector blocks to their own
// closing braces, so that the template's closing brace ends the skip.
void ParticleSystemManager::skipRefusedTemplate(DataStream*& stream) {
    skipToNextOpenBrace(stream);
    while (!stream->eof()) {
        const String line = nextLine(stream);
        if (line == "}") return;
        if (!opensEmitter(line) && !opensAffector(line)) continue;
        if (StringUtil::split(line, kBlanks).size() >= 2) skipToNextOpenBrace(stream);
        skipToNextCloseBrace(stream);
    }
}

void ParticleSystemManager::parseNewEmitter(const String& type, DataStream*& stream, ParticleSystem* system) {
    ParticleEmitter* emitter = _createEmitter(type, system);
    if (emitter == nullptr) {
        skipToNextCloseBrace(stream);
        return;
    }
    system->addEmitter(emitter);
    while (!stream->eof()) {
        const String line = nextLine(stream);
        if (line == "}") return;
        if (!line.empty()) parseEmitterAttrib(line, emitter);
    }
}

void ParticleSystemManager::parseNewAffector(const String& type, DataStream*& stream, ParticleSystem* system) {
    ParticleAffector* affector = _createAffector(type, system);
    if (affector == nullptr) {
        skipToNextCloseBrace(stream);
        return;
    }
    system->addAffector(affector);
    while (!stream->eof()) {
        const String line = nextLine(stream);
        if (line == "}") return;
        if (!line.empty()) parseAffectorAttrib(line, affector);
    }
}

void ParticleSystemManager::parseAttrib(const String& line, ParticleSystem* system) {
    StringVector words;
    if (!splitAttribute(line, words)) return;
    if (system->setParameter(words[0], words[1])) return;
    if (system->getRenderer() != nullptr) system->getRenderer()->setParameter(words[0], words[1]);
}

void ParticleSystemManager::parseEmitterAttrib(const String& line, ParticleEmitter* emitter) {
    StringVector words;
    if (splitAttribute(line, words)) emitter->setParameter(words[0], words[1]);
}

void ParticleSystemManager::parseAffectorAttrib(const String& line, ParticleAffector* affector) {
    StringVector words;
    if (splitAttribute(line, words)) affector->setParameter(words[0], words[1]);
}

}  // namespace Ogre
