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
  General/RenderSystem/Image        services
  General/RenderSystem/GL           services
  General/RenderSystem/Draw2D       services
  General/RenderSystem/Font         services
  General/RenderSystem/AnimatedSprite services
  General/RenderSystem/DisplayList  services
  General/RenderSystem/Particle     services
  General/RenderSystem/Camera       services
  General/Audio                     services
  General/Collision                 services
  General/Collision/Opcode/Ice      services
  General/Collision/Opcode/CollisionQueries services
  General/Collision/Opcode/SweepAndPrune services
  General/RenderSystem/DSPLGen      services
  General/TypeInfo/Serialize        services
  RacingEngine/Display/Camera       services
  RacingEngine/Display              services
  RacingEngine/Display/CarPart      services
  RacingEngine/Common               services
  RacingEngine/System               services
  RacingEngine/Physics/Shapes       services
  RacingEngine/Physics/Contact      services
  RacingEngine/Car/Driver           services
  RacingEngine/Car/Parts            services
  RacingEngine/Car/Behavior/Param   services
  RacingEngine/Car/DriverFigure     services
  RacingEngine/Model/AnimatedModel  services
  RacingEngine/Model/Model          services
  RacingEngine/Race/Setup           services
  RacingEngine/GamePlay             services
  RacingEngine/Track/Layout         services
  General/StateMachine              framework
  General/BaseFramework             framework
  General/XBaseGameWorld            framework
  General/XGUI                      framework
  General/XGUI/XGUIAnimation        framework
  RacingEngine/Track                framework
  RacingEngine/GamePlay/TrackObject/Core framework
  RacingEngine/Car                  framework  # with Car/Behavior
  RacingEngine/GamePlay/TrackObject/KartContact framework
  RacingEngine/Physics/Collision    framework
  RacingEngine/Race                 framework
  RacingEngine/Race/Scene           framework
  RacingEngine/Display/ChaseCamera  framework
  RacingEngine/Display/CarRender    framework
  RacingEngine/Car/Controller       framework
  RacingEngine/Weapon               framework
  RacingEngine/GamePlay/TrackObject framework
  RacingEngine/GamePlay/TrackObject/Path framework
  RacingEngine/GamePlay/TrackObject/Trigger framework
  RacingEngine/GamePlay/RaceMode    framework
  General/BaseFramework/MenuState   framework
  General/ParticleSystem/particle   framework
  General/ParticleSystem/particle/Base framework
  General/ParticleSystem/particle/Emitter framework
  General/ParticleSystem/particle/Render framework
  ZogKart/GameProcess               game
  ZogKart/GameProcess/Popup         game
  ZogKart/GameProcess/MainMenuState game
  ZogKart/GameProcess/MainMenuState/MenuShared game
  ZogKart/GameProcess/MainMenuState/Splash game
  ZogKart/GameProcess/MainMenuState/Records game
  ZogKart/GameProcess/MainMenuState/Tournament game
  ZogKart/GameProcess/MainMenuState/RaceSelect game
  ZogKart/GameProcess/MainMenuState/Options game
  ZogKart/GameProcess/MainMenuState/Badges game
  ZogKart/GameProcess/MainMenuState/MicroMods game
  ZogKart/GameProcess/MainMenuState/TrackUnlock game
  ZogKart/GameProcess/MainGameState game
  ZogKart/GameProcess/MainGameState/SharedPages game
  ZogKart/GameProcess/MainGameState/StagingLight game
  ZogKart/GameProcess/MainGameState/Viewers game
  ZogKart/GameProcess/TutorialGameState game
  ZogKart/GameProcess/Rovadarar     game
  ZogKart/GameProcess/Rovadarar/RovaDararObjects game
  ZogKart/GameProcess/ArtViewerState game
  ZogKart/UI                        game
  ZogKart/Race                      game
  ZogKart/GameObjects/PlayerProfile game
  ZogKart/GameObjects/Badges        game
  ZogKart/GameObjects               game
  ZogKart/GameObjects/MenuTemplates game
  ZogKart/GameObjects/GamePlay/Cirriculum game
  ZogKart/GameObjects/GamePlay/Cirriculum/Hint game
  ZogKart/GameObjects/GamePlay/Gadget game
  ZogKart/GameObjects/GamePlay/Track game
  ZogKart/GameObjects/GamePlay/TrackObject game
  ZogKart/GameObjects/GamePlay/WordGame game
  ZogKart/GameObjects/PowerUp       game
  General/Caspore                   app)
