# Sources (below the source root) that QZK_UNITY compiles alone: each leaves
# a using-directive at file scope, which would reach the next sources of its
# unit and could change what their unqualified names find. A file-scope name
# (in an unnamed namespace, or static) that another source of the module
# defines too is made the file's own instead (the build finds a redefinition
# in a "_unit_" file; an overload of the same name would not be found, so no
# two sources of a module share one). Assert.cpp stands alone so that a
# fuzzer may define the assertion's stop itself: the linker then never pulls
# it. The cup records page stands alone so that its row table and the race
# records page's keep the one name both pages give it, RECORD_NAME.
set(QZK_UNITY_ALONE
  Platform/AudioMPI.cpp
  src/General/Debug/Assert.cpp
  src/General/Geometry/Collision2D.cpp
  src/General/Math/FxVec.cpp
  src/ZogKart/GameProcess/MainMenuState/RaceSelect/TrackSelectScreen.cpp
  src/ZogKart/GameProcess/MainMenuState/Records/TournamentCupRecordMenu.cpp
  src/ZogKart/GameProcess/MainMenuState/Tournament/TournamentCupScreen.cpp
)
