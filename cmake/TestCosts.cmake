# CPU seconds each of the longer test programs took in a CI run (its own
# time and that of the programs it ran, as scripts/slowest-tests.py lists
# them), read by qzk_test as the program's CTest COST: CTest then starts the
# longest first when it runs several at once. They order the runs only: a
# figure gone stale costs some wall time at the end of the run, never a
# test. Programs under five seconds are not listed.
set(QZK_TEST_COSTS
  test_Play_Cup=76
  test_Play_QuickRaces=64
  test_Play_TwoRuns=50
  test_Platform_Host=49
  test_ZogKart_GameProcess_MainGameState_QuickRacesScript=40
  test_General_RenderSystem=40
  test_data_SampleTitle=39
  test_ZogKart_GameProcess_MainGameState_CupScript=39
  test_ZogKart_GameProcess_MainGameState_StandingSweep=38
  test_General_External_waf=38
  test_ZogKart_GameProcess_MainGameState_RaceScript=34
  test_Play_JellyfishIdle=29
  test_ZogKart_GameProcess_MainMenuState=28
  test_Play_DamagedTitle=28
  test_ZogKart_GameProcess_MainGameState_TwoRunsScript=27
  test_ZogKart_GameProcess_MainGameState_SampleTrackRaceRun=26
  test_ZogKart_GameProcess_MainGameState_RaceAgainWatch=26
  test_ZogKart_GameObjects_PlayerProfile=25
  test_ZogKart_GameProcess=20
  test_RacingEngine_Track=20
  test_RacingEngine_Race=19
  test_Readers_HostRuns=17
  test_ZogKart_GameProcess_MainGameState_SampleRaceRun=16
  test_ZogKart_GameObjects_PowerUp_SampleScepterRun=16
  test_RacingEngine_Display=15
  test_RacingEngine_Common_ResourceTree=15
  test_ZogKart_GameProcess_Rovadarar_Round=14
  test_Platform_HostOutputs=14
  test_Play_DrivingSchool=13
  test_RacingEngine_Common=12
  test_General_RenderSystem_Models=12
  test_ZogKart_UI_SampleRaceRun=11
  test_RacingEngine_Car=11
  test_General_XGUI=10
  test_ZogKart_GameProcess_Rovadarar=9
  test_ZogKart_GameProcess_MainGameState_StagingLight=9
  test_ZogKart_GameProcess_MainGameState_Race=9
  test_RacingEngine_TrackDraw=9
  test_RacingEngine_Model=9
  test_ZogKart_GameProcess_MainMenuState_SampleRun=8
  test_ZogKart_GameProcess_TutorialGameState_Script=7
  test_ZogKart_GameProcess_MainMenuState_SampleVariants=7
  test_ZogKart_GameProcess_MainGameState_SampleTracks=7
  test_ZogKart_GameProcess_MainGameState_RaceEndPages=7
  test_ZogKart_GameObjects_GamePlay_Cirriculum=7
  test_General_Caspore=7
  test_General_Base=7
  test_ZogKart_UI_Sample=6
  test_ZogKart_GameObjects_GamePlay_Obstacles=6
  test_RacingEngine_GamePlay_Area=6
  test_Play_Developer=6
  test_tools_fontgen=5
  test_tools_figure=5
  test_ZogKart_GameProcess_ArtViewerState=5
  test_RacingEngine_GamePlay_Barriers=5
  test_RacingEngine_Car_Behavior=5
)
