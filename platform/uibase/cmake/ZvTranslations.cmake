# Translation catalogues.
#
# zv_add_translations(<target> NAME <catalogue> TS_FILES <a_en.ts> <a_zh_CN.ts> ... [SOURCES <dir or file>...] [SHIPPED])
# Compiles the .ts files with lrelease at build time and embeds the .qm files in <target> under ":/i18n/<file>.qm",
# so that zvTranslateMgr::AddCatalog(":/i18n/<catalogue>") finds "<catalogue>_<lang>.qm" for every language.
# With SOURCES, the target "update_translations" (never part of a normal build) runs lupdate over those sources
# and rewrites the .ts files, and the catalogue is registered for the catalogue check of the test suite.
# SHIPPED registers a catalogue whose keys lupdate cannot collect (keys built at run time) for that check as well;
# there every language must hold exactly the keys of the English catalogue.
include_guard(GLOBAL)

# The languages the client offers; every shipped catalogue has one .ts file per language.
set(ZV_LANGUAGES en zh_CN fr pt it CACHE INTERNAL "Offered interface languages")
# Keys are written as ZV_TRKEY("context", "text") / ZV_TRKEY_LIT(...) (ui_base/translate/TrKey.h).
set(ZV_LUPDATE_OPTIONS -silent -locations none -no-ui-lines -no-obsolete -extensions cpp,h
    -tr-function-alias QT_TRANSLATE_NOOP+=ZV_TRKEY,QT_TRANSLATE_NOOP+=ZV_TRKEY_LIT
    CACHE INTERNAL "lupdate options of every catalogue")

# zv_translation_files(<out-var> <dir> <catalogue>): the .ts files of a catalogue, one per offered language.
function(zv_translation_files out dir name)
  set(files)
  foreach(lang ${ZV_LANGUAGES})
    list(APPEND files ${dir}/${name}_${lang}.ts)
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(zv_add_translations target)
  cmake_parse_arguments(T "SHIPPED" "NAME" "TS_FILES;SOURCES" ${ARGN})
  if(NOT T_NAME OR NOT T_TS_FILES)
    message(FATAL_ERROR "zv_add_translations: NAME and TS_FILES are required")
  endif()
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_i18n)
  file(MAKE_DIRECTORY ${outdir})
  set_source_files_properties(${T_TS_FILES} PROPERTIES OUTPUT_LOCATION ${outdir})
  qt5_add_translation(qm_files ${T_TS_FILES})

  set(qrc_text "<RCC>\n  <qresource prefix=\"/i18n\">\n")
  foreach(qm ${qm_files})
    get_filename_component(qm_name ${qm} NAME)
    string(APPEND qrc_text "    <file alias=\"${qm_name}\">${qm}</file>\n")
  endforeach()
  string(APPEND qrc_text "  </qresource>\n</RCC>\n")
  set(qrc ${outdir}/${T_NAME}_i18n.qrc)
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${qrc_text}" @ONLY)

  # rcc runs only after lrelease; the generated source registers the resources when the library loads.
  set(cpp ${outdir}/qrc_${T_NAME}_i18n.cpp)
  add_custom_command(OUTPUT ${cpp}
    COMMAND Qt5::rcc --name ${T_NAME}_i18n --output ${cpp} ${qrc}
    DEPENDS ${qm_files} ${qrc}
    VERBATIM)
  set_source_files_properties(${cpp} PROPERTIES GENERATED TRUE SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${cpp})

  if(T_SOURCES)
    add_custom_target(update_translations_${T_NAME}
      COMMAND Qt5::lupdate ${ZV_LUPDATE_OPTIONS} ${T_SOURCES} -ts ${T_TS_FILES}
      COMMENT "Updating the ${T_NAME} catalogues from the sources"
      VERBATIM)
    if(NOT TARGET update_translations)
      add_custom_target(update_translations)
    endif()
    add_dependencies(update_translations update_translations_${T_NAME})
    # "name|ts;ts;...|source;source;..." for the catalogue check.
    string(REPLACE ";" "," ts_list "${T_TS_FILES}")
    string(REPLACE ";" "," src_list "${T_SOURCES}")
    set_property(GLOBAL APPEND PROPERTY ZV_TRANSLATION_CATALOGUES "${T_NAME}|${ts_list}|${src_list}")
  elseif(T_SHIPPED)
    string(REPLACE ";" "," ts_list "${T_TS_FILES}")
    set_property(GLOBAL APPEND PROPERTY ZV_TRANSLATION_CATALOGUES "${T_NAME}|${ts_list}|")
  endif()
endfunction()
