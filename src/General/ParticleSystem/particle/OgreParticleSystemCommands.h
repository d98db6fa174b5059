// The commands of a particle system's text parameters: quotas, material,
// default particle size, flags, renderer type and update settings.
#pragma once
#include "General/ParticleSystem/particle/Base/OgreStringInterface.h"

namespace Ogre {
namespace ParticleSystemCommands {

#define QZK_SYSTEM_COMMAND(Cmd)                               \
    class Cmd : public ParamCommand {                         \
    public:                                                   \
        String doGet(const void* target) const override;      \
        void doSet(void* target, const String& val) override; \
    };

QZK_SYSTEM_COMMAND(CmdQuota)
QZK_SYSTEM_COMMAND(CmdEmittedEmitterQuota)
QZK_SYSTEM_COMMAND(CmdMaterial)
QZK_SYSTEM_COMMAND(CmdWidth)
QZK_SYSTEM_COMMAND(CmdHeight)
QZK_SYSTEM_COMMAND(CmdCull)
QZK_SYSTEM_COMMAND(CmdRenderer)
QZK_SYSTEM_COMMAND(CmdSorted)
QZK_SYSTEM_COMMAND(CmdLocalSpace)
QZK_SYSTEM_COMMAND(CmdIterationInterval)
QZK_SYSTEM_COMMAND(CmdNonvisibleTimeout)
#undef QZK_SYSTEM_COMMAND

}  // namespace ParticleSystemCommands
}  // namespace Ogre
