# The layers of the module graph, lowest first. A module may include and
# depend on modules of its own layer or a lower one, never a higher one; a
# lower layer that needs something from above gets a small interface that the
# upper layer registers at start-up (the application object, see
# General/Base/SysApplication.h).
set(QZK_LAYER_ORDER
  device     # Platform: the device's own services (the stand-in here)
  core       # math, containers, tracing and assertions
  services   # files, archives, configuration, resources, input, system services
  framework  # game states, scenes, state machines, game world, GUI
  game       # the game itself
  app)       # the application frame the device drives

# Every module folder and its layer: one line "<folder below src/> <layer>".
# A new qzk_module folder needs its line here; the configure step stops with
# the folder's name when it is missing.
set(QZK_MODULE_LAYERS
  General/Debug                     core
  General/Math                      core
  General/Memory                    core
  General/Base                      services
  General/External/waf              services
  General/ConfigSystem              services
  General/TypeInfo                  services
  General/MessageService            services
  General/InputSystem               services
  General/Geometry                  services
  General/RenderSystem              services
  General/Audio                     services
  General/Collision                 services
  General/Collision/Opcode          services
  RacingEngine/Common               services
  RacingEngine/System               services
  General/StateMachine              framework
  General/BaseFramework             framework
  General/XBaseGameWorld            framework
  General/XGUI                      framework
  RacingEngine/Physics/Collision    framework
  RacingEngine/Track                framework
  ZogKart/GameProcess               game
  ZogKart/GameObjects/PlayerProfile game
  ZogKart/GameObjects/Badges        game
  General/Caspore                   app)
