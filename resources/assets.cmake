# The resource tree: every entry the generator writes, by the group that writes it.
# The groups run as separate build steps so that a parallel build makes them side by side.
set(BRIMVALE_ASSETS_sprites
  ballmask.jpg ballblack.jpg ballred.jpg ballgreen.jpg ballblue.jpg ballwhite.jpg ballyellow.jpg
  balllight.jpg balldark.jpg
  ballspikemask.jpg ballspikered.jpg ballspikegreen.jpg ballspikeblue.jpg ballspikewhite.jpg ballspikeyellow.jpg
  splintermask.jpg splinterred.jpg splintergreen.jpg splinterblue.jpg splinterwhite.jpg splinteryellow.jpg
  blow.png shock.jpg wall.jpg wallmask.jpg progressmask.jpg
  elements.jpg buttonmask.jpg
  buttonarcade.jpg buttonpuzzle.jpg buttonrace.jpg buttonoptions.jpg buttonscore.jpg buttonquit.jpg
  buttonback.jpg buttonplay.jpg buttontriangle.jpg buttonarcadescore.jpg buttonracescore.jpg
  buttonmainmenu.jpg buttonrestart.jpg buttonrestartgrey.jpg
  oz.jpg)

set(BRIMVALE_ASSETS_screens
  hud0.jpg hud1.jpg hud2.jpg hud3.jpg
  splash.jpg logo0.jpg mainwindow.jpg creditswindow.jpg puzzlewindow.jpg scorewindow.jpg vn_screen.jpg
  scorewindowarcade.jpg scorewindowrace.jpg
  vn_moregames.jpg vn_backtomenu.jpg vn_ventora.jpg vn_cindral.jpg)
foreach(i RANGE 0 19)
  if(i LESS 10)
    list(APPEND BRIMVALE_ASSETS_screens puzzle0${i}.jpg)
  else()
    list(APPEND BRIMVALE_ASSETS_screens puzzle${i}.jpg)
  endif()
endforeach()
foreach(page 1 2 3 4 5 6 9 10 12)
  foreach(frame 1 2 3)
    list(APPEND BRIMVALE_ASSETS_screens help_${page}_${frame}.jpg)
  endforeach()
endforeach()
list(APPEND BRIMVALE_ASSETS_screens help_8_1.jpg)

set(BRIMVALE_ASSETS_effects
  buttonclick.ogg buttonfocus.ogg chpok.ogg combo.ogg explosion.ogg explosion2.ogg loose.ogg
  stonehit.ogg move.ogg pamm.ogg slowdown.ogg timewarning.ogg rolling.ogg hlop0.ogg hlop1.ogg hlop2.ogg)

set(BRIMVALE_ASSETS_music theme0.ogg theme1.ogg theme2.ogg theme3.ogg)

set(BRIMVALE_ASSET_GROUPS sprites screens effects music)
