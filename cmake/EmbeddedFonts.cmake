# The fonts the pages and windows are measured for, carried in the program:
# the faces of Liberation it draws (Serif for Times New Roman, Sans for Arial,
# Mono for Courier New), taken from the Debian package fonts-liberation that
# scripts/install-deps.sh installs, with the package's copyright notice and
# the GPL-2 text it refers to (Liberation 1.x: GPL-2 with the font exception,
# redistributed unaltered). ulk_embed_fonts(<target>) adds them to the
# target's resources under :/fonts/.
set(ULK_FONT_PACKAGE fonts-liberation)
# The version the layouts were measured with.
set(ULK_FONT_MEASURED_VERSION "1:1.07")
set(ULK_FONT_FACES
  LiberationSerif-Regular LiberationSerif-Bold LiberationSerif-BoldItalic
  LiberationSans-Regular LiberationSans-Bold
  LiberationMono-Regular)

function(ulk_embed_fonts target)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${ULK_FONT_PACKAGE}
                  OUTPUT_VARIABLE version RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The Debian package ${ULK_FONT_PACKAGE} is not installed: the program carries its "
                        "fonts from it. Install it with scripts/install-deps.sh (or apt-get install ${ULK_FONT_PACKAGE}).")
  endif()
  execute_process(COMMAND dpkg-query -L ${ULK_FONT_PACKAGE} OUTPUT_VARIABLE listed)
  string(REPLACE "\n" ";" listed "${listed}")
  if(NOT version MATCHES "^${ULK_FONT_MEASURED_VERSION}")
    message(WARNING "${ULK_FONT_PACKAGE} ${version} is installed; the pages were measured with "
                    "${ULK_FONT_MEASURED_VERSION}.x. Check the reports (ReportFitTest) before a release.")
  endif()

  set(dir ${CMAKE_BINARY_DIR}/fonts)
  set(files)
  set(wanted)
  foreach(face IN LISTS ULK_FONT_FACES)
    list(APPEND wanted "/${face}\\.ttf$")
  endforeach()
  list(APPEND wanted "^/usr/share/doc/${ULK_FONT_PACKAGE}/copyright$")
  foreach(pattern IN LISTS wanted)
    set(found ${listed})
    list(FILTER found INCLUDE REGEX "${pattern}")
    if(found)
      list(GET found 0 found)
    endif()
    if(NOT found OR NOT EXISTS "${found}")
      message(FATAL_ERROR "The package ${ULK_FONT_PACKAGE} lacks a file matching ${pattern}: "
                          "reinstall it (apt-get install --reinstall ${ULK_FONT_PACKAGE}).")
    endif()
    get_filename_component(name ${found} NAME)
    if(name STREQUAL "copyright")
      set(name LICENSE)
    endif()
    configure_file(${found} ${dir}/${name} COPYONLY)
    list(APPEND files ${dir}/${name})
  endforeach()
  # The notice refers to the GPL-2 by its path on a Debian system; the text
  # travels with the fonts, to any computer.
  set(gpl /usr/share/common-licenses/GPL-2)
  if(NOT EXISTS ${gpl})
    message(FATAL_ERROR "${gpl} is missing (Debian package base-files): the fonts' licence text goes with them.")
  endif()
  configure_file(${gpl} ${dir}/GPL-2 COPYONLY)
  list(APPEND files ${dir}/GPL-2)
  # Compressed (to some 60 %: rcc compresses only what shrinks by its threshold).
  qt_add_resources(${target} fonts PREFIX /fonts BASE ${dir} FILES ${files} OPTIONS --threshold 20 --compress 19)
endfunction()
