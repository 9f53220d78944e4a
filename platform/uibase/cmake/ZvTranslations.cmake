# zv_add_translations(<target> NAME <catalogue> TS_FILES <a_en.ts> <a_zh_CN.ts> ...)
# Compiles the .ts files with lrelease and embeds the .qm files in <target> under ":/i18n/<file>.qm", so that
# zvTranslateMgr::AddCatalog(":/i18n/<catalogue>") finds "<catalogue>_<lang>.qm" for every language.
include_guard(GLOBAL)

function(zv_add_translations target)
  cmake_parse_arguments(T "" "NAME" "TS_FILES" ${ARGN})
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
endfunction()
