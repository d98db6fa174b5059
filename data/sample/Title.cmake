# What goes into the sample title, one list per archive or folder. Paths are
# relative to data/sample; data/CMakeLists.txt turns each entry into the
# member or file it names with the tools in tools/.

# Data/misc.waf: text settings, stored as they are under their file name.
set(QZK_SAMPLE_MISC
  misc/LoadingConfig
  misc/KartUnlock
  misc/TrackUnlock
  misc/TrackPreviewVoice
)

# Data/splash.waf: "MEMBER=PICTURE.png", stored as MEMBER.tga.
set(QZK_SAMPLE_SPLASH
  loading_coral=splash/loading_coral.png
  loading_kelp=splash/loading_kelp.png
  loading_ship=splash/loading_ship.png
  loading_reef=splash/loading_reef.png
  loading_coral_4=splash/loading_coral_4.png
  loading_kelp_5=splash/loading_kelp_5.png
  loading_ship_6=splash/loading_ship_6.png
  loading_reef_7=splash/loading_reef_7.png
  tip_letters=splash/tip_letters.png
  tip_gates=splash/tip_gates.png
  tip_jelly=splash/tip_jelly.png
  tip_boost=splash/tip_boost.png
  Quembrallis_Logo=splash/Quembrallis_Logo.png
  Logo_words_tremlis_situ=splash/Logo_words_tremlis_situ.png
  "Title screen=splash/title_screen.png"
)

# Data/ui.waf, pictures: "MEMBER=PICTURE.png" (or a drawing description,
# "MEMBER=DESCRIPTION.txt", that qzk_picture draws), stored as MEMBER.tga.
set(QZK_SAMPLE_UI_PICTURES
  UITexture/badge_popup=ui/Badges/badge_popup.png
  UITextureOutOfPage/badges_menu/badges_bg=ui/Badges/badges_bg.png
  UITextureOutOfPage/badges_menu/star_lock_normal=ui/Badges/star_lock_normal.png
  UITextureOutOfPage/badges_menu/star_lock_sel=ui/Badges/star_lock_sel.png
  UITextureOutOfPage/badges_menu/star_unlock_sel=ui/Badges/star_unlock_sel.png
  UITexture/kkkk=ui/popup/kkkk.png
  UITexture/t=ui/popup/t.png
  UITextureOutOfPage/main_menu/main_menu_bg=ui/main_menu/main_menu_bg.png
  UITextureOutOfPage/main_menu/main_menu_font_play=ui/main_menu/main_menu_font_play.png
  UITextureOutOfPage/main_menu/main_menu_font_options=ui/main_menu/main_menu_font_options.png
  UITextureOutOfPage/main_menu/main_menu_font_micromods=ui/main_menu/main_menu_font_micromods.png
  UITextureOutOfPage/main_menu/main_menu_font_badges=ui/main_menu/main_menu_font_badges.png
  UITextureOutOfPage/main_menu/main_menu_font_Tune_Up_Garage=ui/main_menu/main_menu_font_Tune_Up_Garage.png
  UITextureOutOfPage/main_menu/main_menu_font_expansion=ui/main_menu/main_menu_font_expansion.png
  UITextureOutOfPage/main_menu/main_menu_font_expansion_02=ui/main_menu/main_menu_font_expansion_02.png
  UITextureOutOfPage/main_menu/main_menu_button=ui/main_menu/main_menu_button.png
  UITextureOutOfPage/main_menu/main_menu_button_focus=ui/main_menu/main_menu_button_focus.png
  UITextureOutOfPage/main_menu/main_menu_expansion_pack=ui/main_menu/main_menu_expansion_pack.png
  UITextureOutOfPage/main_menu/main_menu_expansion_pack_02=ui/main_menu/main_menu_expansion_pack_02.png
  UITextureOutOfPage/main_menu/main_menu_expansion_pack_03=ui/main_menu/main_menu_expansion_pack_03.png
  UITextureOutOfPage/main_menu/main_menu_expansion_pack_04=ui/main_menu/main_menu_expansion_pack_04.png
  UITextureOutOfPage/main_menu/main_menu_notice=ui/main_menu/main_menu_notice.png
  UITextureOutOfPage/play_modes_menu/play_modes_quickplay=ui/play_modes_menu/play_modes_quickplay.png
  UITextureOutOfPage/play_modes_menu/play_modes_tournament=ui/play_modes_menu/play_modes_tournament.png
  UITextureOutOfPage/play_modes_menu/play_modes_driving=ui/play_modes_menu/play_modes_driving.png
  UITexture/badge_panel=ui/UITexture/badge_panel.png
  UITexture/pause_panel=ui/UITexture/pause_panel.png
  UITexture/pause_button=ui/UITexture/pause_button.png
  UITexture/pause_button_focus=ui/UITexture/pause_button_focus.png
  # The controls page's help picture, drawn from its description at build time.
  UITexture/controls_help=art/controls_help.txt
  UITexture/controls_back=ui/UITexture/controls_back.png
  UITexture/controls_back_focus=ui/UITexture/controls_back_focus.png
  UITextureOutOfPage/options_menu/options_bg=ui/options/options_bg.png
  UITexture/controls=ui/options/controls.png
  UITextureOutOfPage/options_menu/settings=ui/options/settings.png
  UITextureOutOfPage/options_menu/records=ui/options/records.png
  UITextureOutOfPage/options_menu/credits=ui/options/credits.png
  UITextureOutOfPage/settings_menu/setting_sy06=ui/options/setting_sy06.png
  UITextureOutOfPage/settings_menu/setting_plate=ui/options/setting_plate.png
  UITextureOutOfPage/settings_menu/setting_minus=ui/options/setting_minus.png
  UITextureOutOfPage/settings_menu/setting_plus=ui/options/setting_plus.png
  UITextureOutOfPage/settings_menu/setting_minus_focus=ui/options/setting_minus_focus.png
  UITextureOutOfPage/settings_menu/setting_plus_focus=ui/options/setting_plus_focus.png
  UITexture/micro_mods_n1=ui/options/micro_mods_n1.png
  UITextureOutOfPage/micromods/micro_mods_n3=ui/options/micro_mods_n3.png
  UITextureOutOfPage/micromods/micro_mods_n2=ui/options/micro_mods_n2.png
)
# The music packs' buttons, per pack and state (normal and focused).
foreach(name ppa1_04 ppa1_03 ppa1_02 ppa1_01 pp0402 pp0401 ppb1_04 ppb1_03 ppb1_02 ppb1_01 pp0302 pp0301
        ppc1_04 ppc1_03 ppc1_02 ppc1_01 pp0202 pp0201)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/micromods/micro_mods_${name}=ui/options/micro_mods_${name}.png)
endforeach()
# The garage round page's pictures.
foreach(name rovadarar_bg rovadarar_belt lugnut lugnut_shadow rovadarar_rim rovadarar_board rovadarar_pointer
        rovadarar_yg rovadarar_wrench rovadarar_coin)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=ui/garage/${name}.png)
endforeach()
# The track preview page's pictures: its own background, first track shape,
# fifth driver icon, best-lap mark and buttons; the other track shapes and
# driver icons lie outside the page.
foreach(name preview_bg pre_race_preview_sd1 bubble_icon_5 best_lap_mark preview_ok preview_ok_focus preview_back
             preview_back_focus)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=ui/preview/${name}.png)
endforeach()
foreach(n 2 3 4 5 6 7 8)
  list(APPEND QZK_SAMPLE_UI_PICTURES
    UITextureOutOfPage/track_preview/pre_race_preview_sd${n}=ui/preview/pre_race_preview_sd${n}.png)
endforeach()
foreach(n 0 1 2 3 4 6)
  list(APPEND QZK_SAMPLE_UI_PICTURES
    UITextureOutOfPage/character_bubble_icons/bubble_icon_${n}=ui/preview/bubble_icon_${n}.png)
endforeach()
# The badge album's 37 medals, badgesd00 to badgesd36.
foreach(i RANGE 36)
  string(LENGTH "${i}" digits)
  if(digits EQUAL 1)
    set(i 0${i})
  endif()
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/badges_menu/badgesd${i}=ui/Badges/badgesd${i}.png)
endforeach()

# The launch quiz's pictures.
foreach(name staging_light_launch_color1 staging_light_launch_color3 staging_light_launch_color6 staging_light_lighten
             forbid staging_light_launch_06 staging_light_launch_08b)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/staging_light/${name}=ui/staging_light/${name}.png)
endforeach()

# The level-up notice's title pictures, one per word game.
foreach(name level_up_staging level_up_letter level_up_build level_up_verozuviradi level_up_spelling)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/level_up/${name}=ui/level_up/${name}.png)
endforeach()

# The pages after a race: the page-folder pictures, the place pictures
# 2nd to 6th outside the pages.
foreach(name result_bg result1st result_ok result_ok_focus result_coin result_row bubble_zog race_end_button
             race_end_button_focus)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=ui/raceend/${name}.png)
endforeach()
foreach(name quorinzog gamejb1)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=ui/raceend/${name}.png)
endforeach()
foreach(name hemlund dorvs tellowarp duvo grivelot morva gamejb2 gamejb3)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/jb/${name}=ui/raceend/${name}.png)
endforeach()
foreach(place 2nd 3rd 4th 5th 6th)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/result_order/result${place}=ui/raceend/result${place}.png)
endforeach()
# The records pages: background, links, the answers' picture, driver
# bubbles, trophies, cup names and paging arrows; the credits' frame; the
# lesson pictures.
foreach(name records_bg records_cup_link records_race_link records_answers choose_direction_01 choose_direction_0101
             choose_direction_02 choose_direction_0202 credits_frame tuneupgarage0008)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=ui/records/${name}.png)
endforeach()
# The two links lit while they have the focus, drawn from their descriptions.
foreach(name records_cup_link_focus records_race_link_focus)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITexture/${name}=art/${name}.txt)
endforeach()
foreach(name hemlund dorvs tellowarp duvo grivelot morva)
  list(APPEND QZK_SAMPLE_UI_PICTURES
       UITextureOutOfPage/character_bubble_icons/bubble_${name}=ui/records/bubble_${name}.png)
endforeach()
foreach(rank 1 2 3)
  list(APPEND QZK_SAMPLE_UI_PICTURES
       UITextureOutOfPage/mourmnament_records_bcd/tourmnament_records_gamejb${rank}=ui/records/tourmnament_records_gamejb${rank}.png)
endforeach()
foreach(name tambrel_cup dorvby_rocket_cup orva_lune_cup velmara_cup voskal_cup)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/mourmnament_records_cup/${name}=ui/records/${name}.png)
endforeach()
foreach(name basicdriv0001 powerups0002 staginglight0003 buildaword0004 racingword0005 verozuviradi0006)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/tutorial_menu/${name}=ui/records/${name}.png)
endforeach()
# The kart page: each kart's picture under the name the page asks for, the
# statistic bars (value 1 in the page's folder, the others outside it), the
# lock, its price plates, the arrows and the background.
list(APPEND QZK_SAMPLE_UI_PICTURES
  UITexture/Deep_Dive_Darling=ui/kart_select/kart_quorinzog.png
  UITextureOutOfPage/kart_select/Turbo_Treehopper_01=ui/kart_select/kart_morva.png
  "UITextureOutOfPage/kart_select/The_Comet Loafer_01=ui/kart_select/kart_hemlund.png"
  UITextureOutOfPage/kart_select/The_Oyster_II_01=ui/kart_select/kart_dorvs.png
  UITextureOutOfPage/kart_select/Grivelatron_5000_01=ui/kart_select/kart_grivelot.png
  UITextureOutOfPage/kart_select/The_Soloist_01=ui/kart_select/kart_tellowarp.png
  "UITextureOutOfPage/kart_select/The_Ooze Cruiser_01=ui/kart_select/kart_duvo.png"
  UITextureOutOfPage/kart_select/Value1=ui/kart_select/value1.png
  UITexture/Value2=ui/kart_select/value2.png
  UITexture/Value3=ui/kart_select/value3.png
  UITexture/Value4=ui/kart_select/value4.png
  UITexture/Value5=ui/kart_select/value5.png
)
foreach(name character_lock_150 character_lock_200 shell_lock arrow_left arrow_right kart_select_bg)
  list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/kart_select/${name}=ui/kart_select/${name}.png)
endforeach()
# The track page: each forward track's picture under the name the page asks
# for (a backwards track shows its forward one's), the lock and background.
list(APPEND QZK_SAMPLE_UI_PICTURES
  "UITexture/Around the Block _1=ui/track_selection/track_0.png"
  UITextureOutOfPage/track_selection_zjdt/MedusaMeadows_3=ui/track_selection/track_1.png
  "UITextureOutOfPage/track_selection_zjdt/Seagrass Grove_04=ui/track_selection/track_2.png"
  "UITextureOutOfPage/track_selection_zjdt/Frim Bucket_2=ui/track_selection/track_3.png"
  UITextureOutOfPage/track_selection_zjdt/Bloom_ballroom_05=ui/track_selection/track_4.png
  UITextureOutOfPage/track_selection_zjdt/Voskal_Bottom_Caves_06=ui/track_selection/track_5.png
  UITextureOutOfPage/track_selection_zjdt/Tarnu_Word_Park_07=ui/track_selection/track_6.png
  UITextureOutOfPage/track_selection_zjdt/Tarnu_Word_Park_08=ui/track_selection/track_7.png
  UITextureOutOfPage/track_selection_zjdt/track_lock=ui/track_selection/track_lock.png
  UITextureOutOfPage/track_selection_zjdt/track_select_bg=ui/track_selection/track_select_bg.png
)
# The cup page: each cup's button open and locked, its border locked and
# open, its condition and its name, under the names the page asks for (cup
# c's picture number is 1, 2, 4, 5, 3 for c = 0 to 4; its condition is
# numbered c + 1), and the background.
list(APPEND QZK_SAMPLE_UI_PICTURES
  UITexture/1=ui/tournament_cup/cup_open_0.png
  UITexture/tambrel_cup=ui/tournament_cup/cup_name_0.png
  UITextureOutOfPage/tournament_cup/dorvby_rocket_cup=ui/tournament_cup/cup_name_1.png
  UITexture/orva_lune_cup=ui/tournament_cup/cup_name_2.png
  UITextureOutOfPage/tournament_cup/velmara_cup=ui/tournament_cup/cup_name_3.png
  UITextureOutOfPage/tournament_cup/voskal_cup=ui/tournament_cup/cup_name_4.png
  UITextureOutOfPage/tournament_cup/cup_bg=ui/tournament_cup/cup_bg.png
  UITextureOutOfPage/tournament_cup/cup_border_0=ui/tournament_cup/cup_border_0.png
)
foreach(pair 1:2 2:4 3:5 4:3)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 cup)
  list(GET pair 1 number)
  math(EXPR term "${cup} + 1")
  list(APPEND QZK_SAMPLE_UI_PICTURES
    UITexture/tournament_cup_0${number}0001a=ui/tournament_cup/cup_locked_${cup}.png
    UITextureOutOfPage/tournament_cup/tournament_cup_0${number}0001b=ui/tournament_cup/cup_open_${cup}.png
    UITextureOutOfPage/tournament_cup/tournament_cup_0${number}0001x=ui/tournament_cup/cup_border_locked_${cup}.png
    UITextureOutOfPage/tournament_cup/tournament_cup_0${number}0001x2=ui/tournament_cup/cup_border_open_${cup}.png
    UITextureOutOfPage/tournament_cup/cup_term${term}=ui/tournament_cup/cup_term_${cup}.png)
endforeach()
# The kart page's price plate of Grivelot's kart, the one a first race
# pays for.
list(APPEND QZK_SAMPLE_UI_PICTURES UITextureOutOfPage/kart_select/character_lock_10=ui/kart_select/character_lock_10.png)
# Data/ui.waf, animated sprites: "FOLDER=DESCRIPTION.txt", written by
# qzk_spritegen into the member folder FOLDER.
set(QZK_SAMPLE_UI_SPRITES
  UIAnimation/LoadingAnim=ui/LoadingAnim/sprite.txt
  UIAnimation/BubbleAni=ui/BubbleAni/sprite.txt
  UIAnimation/JellyFishSwim=ui/JellyFish/sprite.txt
  UIAnimation/lugnut=ui/LugNut/sprite.txt
  UIAnimation/Wrench=ui/Wrench/sprite.txt
  UIAnimation/ButtonTutorial=ui/ButtonTutorial/sprite.txt
  UIAnimation/star=ui/Star/sprite.txt
  UIAnimation/cup_unlock=ui/CupUnlock/sprite.txt
)
# Data/ui.waf, files stored as they are: "MEMBER=FILE".
set(QZK_SAMPLE_UI_FILES
  Page/menu_badges_popup.xml=ui/Page/menu_badges_popup.xml
  Page/menu_badges_02.xml=ui/Page/menu_badges_02.xml
  Page/menu_main_menu_copy_02.xml=ui/Page/menu_main_menu_copy_02.xml
  Page/menu_playmodes.xml=ui/Page/menu_playmodes.xml
  Page/main_menu_font_expansion_pack.xml=ui/Page/main_menu_font_expansion_pack.xml
  Page/menu_zeru_shell_two.xml=ui/Page/menu_zeru_shell_two.xml
  Page/menu_lug_nut_garage.xml=ui/Page/menu_lug_nut_garage.xml
  Page/menu_in_game_menu.xml=ui/Page/menu_in_game_menu.xml
  Page/menu_control_screen.xml=ui/Page/menu_control_screen.xml
  Page/mainmenu_options.xml=ui/Page/mainmenu_options.xml
  Page/menu_settings.xml=ui/Page/menu_settings.xml
  Page/menu_micro_mods.xml=ui/Page/menu_micro_mods.xml
  Page/menu_pre_race_preriew.xml=ui/Page/menu_pre_race_preriew.xml
  Page/menu_staging_light_launch.xml=ui/Page/menu_staging_light_launch.xml
  Page/menu_staging_light_launch_4.xml=ui/Page/menu_staging_light_launch_4.xml
  Page/menu_result_screen_after_quick_race.xml=ui/Page/menu_result_screen_after_quick_race.xml
  Page/menu_race_result_quickrace.xml=ui/Page/menu_race_result_quickrace.xml
  Page/menu_race_result_quickrace_jellyfisht.xml=ui/Page/menu_race_result_quickrace_jellyfisht.xml
  Page/Race_End_Options_QP.xml=ui/Page/Race_End_Options_QP.xml
  Page/menu_basic_criving_tutorial.xml=ui/Page/menu_basic_criving_tutorial.xml
  Page/menu_tournament_preview.xml=ui/Page/menu_tournament_preview.xml
  Page/Race_End_Options_TM.xml=ui/Page/Race_End_Options_TM.xml
  Page/menu_tournament_result.xml=ui/Page/menu_tournament_result.xml
  Page/menu_tournament_jellyfish_result.xml=ui/Page/menu_tournament_jellyfish_result.xml
  Page/menu_pre_race_preview_02.xml=ui/Page/menu_pre_race_preview_02.xml
  Page/menu_tournament_winner.xml=ui/Page/menu_tournament_winner.xml
  Page/levelup.xml=ui/Page/levelup.xml
  Page/Credits.xml=ui/Page/Credits.xml
  Page/menu_credits.xml=ui/Page/menu_credits.xml
  Page/menu_toumament_records.xml=ui/Page/menu_toumament_records.xml
  Page/menu_toumament_records_cup.xml=ui/Page/menu_toumament_records_cup.xml
  Page/menu_toumament_records_race.xml=ui/Page/menu_toumament_records_race.xml
  Page/menu_tutorial.xml=ui/Page/menu_tutorial.xml
  Page/menu_quickrace.xml=ui/Page/menu_quickrace.xml
  Page/menu_quick_race_pause_menu.xml=ui/Page/menu_quick_race_pause_menu.xml
  Page/menu_hint_info_menu.xml=ui/Page/menu_hint_info_menu.xml
  Page/menu_message_box.xml=ui/Page/menu_message_box.xml
  Page/mainmenu_character.xml=ui/Page/mainmenu_character.xml
  Page/mainmenu_track_selection.xml=ui/Page/mainmenu_track_selection.xml
  Page/menu_tournament.xml=ui/Page/menu_tournament.xml
  Page/menu_tournament_01.xml=ui/Page/menu_tournament_01.xml
  Page/meu_bonusroundinfo.xml=ui/Page/meu_bonusroundinfo.xml
  Page/menu_clameshell_instruction.xml=ui/Page/menu_clameshell_instruction.xml
)

# Data/fonts.waf: "GLYPHS|FONT FILE|PIXELS|OPTIONS|PAGES": qzk_fontgen renders
# GLYPHS.bin and one page, stored under each name of PAGES (.tga). The font
# files are Debian's DejaVu fonts (fonts-dejavu-core).
set(QZK_SAMPLE_FONTS
  "QuorinboyTT1_30|DejaVuSans-Bold.ttf|26||QuorinboyTT1_30"
  "XJCurry_20|DejaVuSansCondensed-Bold.ttf|18||XJCurry_20_00"
  "QuorinboyTT1_18|DejaVuSans-Bold.ttf|16||QuorinboyTT1_18_00"
  "QuorinboyTT1_40_Number|DejaVuSans-Bold.ttf|34|--chars 32-63|QuorinboyTT1_40_Number_00"
  "XJCurry_25|DejaVuSansCondensed-Bold.ttf|22||XJCurry_25_0 XJCurry_25_hollow XJCurry_25_006"
  "XJCurry_25_1|DejaVuSansCondensed.ttf|22||XJCurry_25_007"
  "QuorinboyTT1_22|DejaVuSans-Bold.ttf|20||QuorinboyTT1_22_00"
  "XJCurry_15|DejaVuSansCondensed-Bold.ttf|13||XJCurry_15_00"
  "XJCurry_18|DejaVuSansCondensed-Bold.ttf|16||XJCurry_18_00"
  "QuorinboyTT1_18_B_3|DejaVuSans-Bold.ttf|16|--outline 3|QuorinboyTT1_18_B_3_00"
  "QuorinboyTT1_22_B_3|DejaVuSans-Bold.ttf|20|--outline 3|QuorinboyTT1_22_B_3_00"
  "XJCurry_20_B_3|DejaVuSansCondensed-Bold.ttf|18|--outline 3|XJCurry_20_B_3_00"
  "XJCurry_20_B_2_1|DejaVuSansCondensed-Bold.ttf|18|--outline 2|XJCurry_20_B_2_1_00"
  "XJCurry_15_B_1|DejaVuSansCondensed-Bold.ttf|13|--outline 1|XJCurry_15_B_1_00"
  "XJCurry_18_B_1|DejaVuSansCondensed-Bold.ttf|16|--outline 1|XJCurry_18_B_1_00"
  "XJCurry_18_B_2_2|DejaVuSansCondensed-Bold.ttf|16|--outline 2|XJCurry_18_B_2_2_00"
  "XJCurry_20_B_2_2|DejaVuSansCondensed-Bold.ttf|18|--outline 2|XJCurry_20_B_2_2_00"
  "XJCurry_15_B_2|DejaVuSansCondensed-Bold.ttf|13|--outline 2|XJCurry_15_B_2_00"
)

# Data/pvs.waf: files stored as they are: "MEMBER=FILE".
set(QZK_SAMPLE_PVS
  README=pvs/README
  TrackID_0.pvsi=@ring
  TrackID_3.pvsi=@ring
  TrackID_2.pvsi=@ring
  TrackID_10.pvsi=@ring
  TrackID_1.pvsi=@ring
  TrackID_9.pvsi=@ring
  TrackID_16.pvsi=@ring
  TrackID_4.pvsi=@hex
  TrackID_5.pvsi=@hex
  TrackID_6.pvsi=@hex
  TrackID_7.pvsi=@hex
  TrackID_8.pvsi=@hex
  TrackID_11.pvsi=@hex
  TrackID_12.pvsi=@hex
  TrackID_13.pvsi=@hex
  TrackID_14.pvsi=@hex
  TrackID_15.pvsi=@hex
)

# The ring track's generator options beyond its display lists, sky and
# visibility file (qzk_trackgen --help): the computer karts' paths 1 to 4
# side by side, borders on both sides of the road, along which the karts
# that the turns carry outward race on, and a fork: a branch outside the
# ring from section 5 to section 7, taken by paths 3 and 4. Obstacle paths: path 1, the
# crocodile's, walks along a border of section 4 (side 7) turning at both
# ends; path 2, the shark's, starts at a dive point in section 2 and turns
# at the far end; path 3, the vendor cart's, runs to and fro along the
# same border of section 0 (side 7.5); path 4, the train's (tracks 1 and 9),
# is a narrow loop along that border, out along side 7.5 and back along 5.5
# with a bend at each end (a train steers straight on towards a point
# straight behind it, so it cannot run to and fro: on path 3 it drove to the
# end of section 0 and stood there). Jellyfish paths (tracks 1 and 9): path 1
# through sections 1 to 4, path 2 through 5, 6, 7 and 0, one group of
# target points a section. The sky box takes texture entry 1 of
# track 0 (the kart texture): its blue quarter for the sky, its dark grey
# one for the ground.
set(QZK_SAMPLE_RING_OPTIONS
  --ai-paths --borders --fork 5
  --sky-look 1 0.75 0.25 0.25 0.75
  --obstacle-path 1 4:7:3:180/4:7:12:180
  --obstacle-path 2 2:7:6:360/2:7:26:180
  --obstacle-path 3 0:7.5:2/0:7.5:12
  --obstacle-path 4 0:7.5:4/0:7.5:14/0:6.5:17/0:5.5:14/0:5.5:4/0:6.5:1
  --jellyfish-path 1 1@1:-3:8,1:3:8/2@2:-2:12,2:2:18/3@3:-3:10,3:3:20/4@4:0:12
  --jellyfish-path 2 5@5:-3:10,5:3:10/6@6:0:15/7@7:-3:12,7:3:18/0@0:0:20
)

# The hexagon track, on which tracks 4 to 8 and 11 to 15 race (each pair
# forwards and backwards): six long straights of 46 between sharp corners
# (the ring has eight of 31), its own display lists, sky and visibility file,
# the computer karts' paths 1 to 4 side by side and borders on both sides.
# Obstacle path 3, the train's, is a narrow loop along the border of section
# 0, as the ring's path 4.
# Jellyfish paths (tracks 4 and 12): path 1 through sections 1 and 2, path 2
# through 4 and 5.
set(QZK_SAMPLE_HEX_OPTIONS
  --sections 6 --radius 46 --ai-paths --borders
  --sky-look 1 0.75 0.25 0.25 0.75
  --obstacle-path 3 0:7.5:4/0:7.5:14/0:6.5:17/0:5.5:14/0:5.5:4/0:6.5:1
  --jellyfish-path 1 1@1:-3:10,1:3:10/2@2:-2:15,2:2:25
  --jellyfish-path 2 4@4:-3:10,4:3:20/5@5:0:20
)

# Data/main.waf: the resource tree (qzk_rdfc) and the engine data files
# below this folder (qzk_gda, ids in sorted path order).
set(QZK_SAMPLE_TREE main/tree.xml)
set(QZK_SAMPLE_ENGINE_DATA main/engine)
# Data/main.waf, engine files made by the tools, packed after the folder's
# files in this order (ids 1, 2, 3, ... as main/tree.xml names them):
# "NAME=FROM", FROM being "@ring" for the ring track that qzk_trackgen writes
# (with its display lists, sky and the visibility file "TrackID_0.pvsi", an
# "@ring" entry of QZK_SAMPLE_PVS), "@hex" for the hexagon track (its
# visibility files are the "@hex" entries), "@figure:TEXT:WHAT" for a file that
# qzk_figure writes from the figure text TEXT (WHAT: skeleton, model or
# action=NAME), "@model:MESH" for a model file of one list (qzk_dspl,
# qzk_model), "@carbody:MESH:OPTIONS" for a kart body file of one list
# (qzk_dspl, qzk_carbody with the options) or a picture that qzk_picture
# converts.
set(QZK_SAMPLE_ENGINE_FILES
  ring.col=@ring
  ring.gfx=@ring
  ring_road.tga=ui/popup/t.png
  speedline.tga=particle/speedline.png
  dust.tga=particle/dust.png
  splash.tga=particle/splash.png
  driver_lean.act=@figure:main/figures/actions.txt:action=lean
  driver_react.act=@figure:main/figures/actions.txt:action=react
  driver_cheer.act=@figure:main/figures/actions.txt:action=cheer
  hemlund.ske=@figure:main/figures/hemlund.txt:skeleton
  hemlund.mdl=@figure:main/figures/hemlund.txt:model
  dorvs.ske=@figure:main/figures/dorvs.txt:skeleton
  dorvs.mdl=@figure:main/figures/dorvs.txt:model
  tellowarp.ske=@figure:main/figures/tellowarp.txt:skeleton
  tellowarp.mdl=@figure:main/figures/tellowarp.txt:model
  duvo.ske=@figure:main/figures/duvo.txt:skeleton
  duvo.mdl=@figure:main/figures/duvo.txt:model
  grivelot.ske=@figure:main/figures/grivelot.txt:skeleton
  grivelot.mdl=@figure:main/figures/grivelot.txt:model
  quorinzog.ske=@figure:main/figures/quorinzog.txt:skeleton
  quorinzog.mdl=@figure:main/figures/quorinzog.txt:model
  morva.ske=@figure:main/figures/morva.txt:skeleton
  morva.mdl=@figure:main/figures/morva.txt:model
  "kart_body.bin=@carbody:main/karts/body.txt:--driver 0 0.6 0 --rim 0.7 0.2 0.7 --rim -0.7 0.2 0.7 --rim 0.7 0.2 -0.7 --rim -0.7 0.2 -0.7 --part 0 0.7 -1.05 --smoke 0.3 0.2 -1 --smoke -0.3 0.2 -1 --splash 0 0 0"
  "kart_startline.bin=@carbody:main/karts/startline.txt:--driver 0 0.6 0 --rim 0.7 0.2 0.7 --rim -0.7 0.2 0.7 --rim 0.7 0.2 -0.7 --rim -0.7 0.2 -0.7 --part 0 0.7 -1.05"
  kart_wheel.bin=@model:main/karts/wheel.txt
  kart_propeller.bin=@model:main/karts/propeller.txt
  kart.tga=main/karts/kart.png
  boost_pad.bin=@model:main/objects/boostpad.txt
  turnaround_hook.bin=@model:main/karts/hook.txt
  letters_lower.tga=main/objects/letters_lower.png
  letters_upper.tga=main/objects/letters_upper.png
  letters_double.tga=main/objects/letters_double.png
  bubble_burst0.tga=main/objects/bubble_burst0.png
  bubble_burst1.tga=main/objects/bubble_burst1.png
  sky_box.bin=@model:main/sky.txt
  crate.tga=main/objects/crate.png
  crate_break0.tga=main/objects/crate_break0.png
  crate_break1.tga=main/objects/crate_break1.png
  picnic_table.tga=main/objects/picnic_table.png
  coin.tga=main/objects/coin.png
  coin_collect0.tga=main/objects/coin_collect0.png
  coin_collect1.tga=main/objects/coin_collect1.png
  coin_box.bin=@model:main/objects/coinbox.txt
  coinbox.tga=main/objects/coinbox.png
  chest_open0.tga=main/objects/chest_open0.png
  chest_open1.tga=main/objects/chest_open1.png
  mango.tga=main/objects/mango.png
  mango_back.tga=main/objects/mango_back.png
  mango_pop.tga=main/objects/mango_pop.png
  giraffe.tga=main/objects/giraffe.png
  shadow.bin=@model:main/objects/shadow.txt
  shadow.tga=main/objects/shadow.png
  hud_sheet.tga=main/hud/hud_sheet.png
  hud_rainbow.tga=main/hud/hud_rainbow.png
  hud_powerups.tga=main/hud/hud_powerups.png
  crocodile.ske=@figure:main/figures/crocodile.txt:skeleton
  crocodile.mdl=@figure:main/figures/crocodile.txt:model
  crocodile_snap.act=@figure:main/figures/crocodile.txt:action=snap
  crocodile_walk.act=@figure:main/figures/crocodile.txt:action=walk
  shark.ske=@figure:main/figures/shark.txt:skeleton
  shark.mdl=@figure:main/figures/shark.txt:model
  shark_swim.act=@figure:main/figures/shark.txt:action=swim
  shark_rise.act=@figure:main/figures/shark.txt:action=rise
  shark_wait.act=@figure:main/figures/shark.txt:action=wait
  rock.tga=main/objects/rock.png
  coconut.tga=main/objects/coconut.png
  vendor_cart.bin=@model:main/objects/vendorcart.txt
  sliding_crate.bin=@model:main/objects/slidingcrate.txt
  gate_brinemoss.bin=@model:main/objects/gate.txt
  gate_voskalshoals.bin=@model:main/objects/gate.txt
  gate_tarnuworld.bin=@model:main/objects/gate.txt
  gate_reverse_voskalshoals.bin=@model:main/objects/gate.txt
  gate_reverse_tarnuworld.bin=@model:main/objects/gate.txt
  gate.tga=main/objects/gate.png
  carrousel.bin=@model:main/objects/carrousel.txt
  carrousel_ringpan.bin=@model:main/objects/ringpan.txt
  train.bin=@model:main/objects/train.txt
  cane.ske=@figure:main/figures/cane.txt:skeleton
  cane.mdl=@figure:main/figures/cane.txt:model
  cane_swing.act=@figure:main/figures/cane.txt:action=swing
  jellyfish.ske=@figure:main/figures/jellyfish.txt:skeleton
  jellyfish.mdl=@figure:main/figures/jellyfish.txt:model
  jellyfish_swim.act=@figure:main/figures/jellyfish.txt:action=swim
  jellyfish_held.act=@figure:main/figures/jellyfish.txt:action=held
  jellyfish_flee.act=@figure:main/figures/jellyfish.txt:action=flee
  jellyfish_snap.act=@figure:main/figures/jellyfish.txt:action=snap
  lifering.bin=@model:main/objects/lifering.txt
  lifering.tga=main/objects/lifering.png
  anchor.bin=@model:main/objects/anchor.txt
  anchor_hemlund.bin=@model:main/objects/anchor.txt
  anchor_grivelot.bin=@model:main/objects/anchor.txt
  anchor_morva.bin=@model:main/objects/anchor.txt
  anchor_tellowarp.bin=@model:main/objects/anchor.txt
  anchor.tga=main/objects/anchor.png
  oilslick.bin=@model:main/objects/oilslick.txt
  oilslick.tga=main/objects/oilslick.png
  scepter_trident.tga=main/objects/scepter_trident.png
  scepter_progress.tga=main/objects/scepter_progress.png
  scepter_spark0.tga=main/objects/scepter_spark0.png
  scepter_spark1.tga=main/objects/scepter_spark1.png
  lightning0.tga=main/objects/lightning0.png
  lightning1.tga=main/objects/lightning1.png
  lightninghit0.tga=main/objects/lightninghit0.png
  lightninghit1.tga=main/objects/lightninghit1.png
  bubbleshield0.tga=main/objects/bubbleshield0.png
  bubbleshield1.tga=main/objects/bubbleshield1.png
  hud_wordbuilder.tga=main/hud/hud_wordbuilder.png
  tutorial_direction.tga=main/objects/tutorialdirection.png
  tutorial_direction.bin=@model:main/objects/tutorialdirection.txt
  hud_jellyfish.tga=main/hud/hud_jellyfish.png
  hex.col=@hex
  hex.gfx=@hex
)

# Files of the title folder outside the archives: "PATH IN DATA=FILE".
set(QZK_SAMPLE_FILES
  GameConfig.xml=GameConfig.xml
  Sound/QuorinZogKart.soundproject=Sound/QuorinZogKart.soundproject
  Curriculum/QLM_MDD.xml=Curriculum/QLM_MDD.xml
  Curriculum/BadWordList.xml=Curriculum/BadWordList.xml
  Particle/particles/particles.particle=particle/particles.particle
)

# The downloaded content folder "MDLs" beside Data: "PATH IN MDLs=FILE"; each
# sub-folder with a "package" file naming its package is one download (the
# first music pack here).
set(QZK_SAMPLE_MDLS
  BACKGROUND_MUSIC_1/package=mdls/BACKGROUND_MUSIC_1/package
)

# Data/Sound: one line per sound file in these lists (format at the top of each list):
# spoken lines by espeak-ng, tones by sox, both converted by sox.
set(QZK_SAMPLE_SOUND_LISTS
  Sound/loading.txt
  Sound/ui.txt
  Sound/curriculum.txt
  Sound/menu.txt
  Sound/badges.txt
  Sound/garage.txt
  Sound/bonus.txt
  Sound/race.txt
  Sound/pause.txt
  Sound/options.txt
  Sound/raceflow.txt
  Sound/hud.txt
  Sound/staginglight.txt
  Sound/raceend.txt
  Sound/lesson.txt
  Sound/obstacles.txt
  Sound/jellyfish.txt
  Sound/powerups_thrown.txt
  Sound/strike_shield.txt
  Sound/records.txt
  Sound/racechoice.txt
  Sound/jellyfishtutorial.txt
  Sound/wordbuildertutorial.txt
  Sound/lessonraces.txt
)
# Data/Sound/Material/word: "L_LROM_<Word>_3.ogg", spoken, for each word listed.
set(QZK_SAMPLE_WORD_LISTS
  Curriculum/words.txt
)
