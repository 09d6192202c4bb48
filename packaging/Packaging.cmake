# Installing Sorvanta as a Linux program and packaging it for Debian (CPack, DEB):
# the three programs in bin/, the demo phrases, the desktop entry that opens WAV and MP3
# files, the AppStream metadata, the icons, the manual pages and the package's documents.
# Included by the top CMakeLists after the programs' targets exist. scripts/package builds
# the package into build/sorvanta_<version>_<arch>.deb.
include(GNUInstallDirs)

set(SORVANTA_APP_ID org.sorvanta.Sorvanta)
set(SORVANTA_MAINTAINER "The Sorvanta developers <sorvanta@example.org>" CACHE STRING
  "The Debian package's maintainer")
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)

target_compile_definitions(sorvanta PRIVATE SORVANTA_VERSION="${PROJECT_VERSION}")

# The build folder is a portable program folder: the programs keep their data beside them.
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/portable
  COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/portable ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/portable
  DEPENDS ${packaging}/portable)
add_custom_target(sorvanta_portable_marker ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/portable)

# Debian wants manual pages and the changelog compressed, without a time stamp.
set(compressed)
foreach(page sorvanta sorvanta-analyze sorvanta-phrase-site)
  list(APPEND compressed ${generated}/${page}.1.gz)
  add_custom_command(OUTPUT ${generated}/${page}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND gzip -9n -c ${packaging}/man/${page}.1 > ${generated}/${page}.1.gz
    DEPENDS ${packaging}/man/${page}.1)
endforeach()
list(APPEND compressed ${generated}/changelog.gz)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND gzip -9n -c ${packaging}/changelog > ${generated}/changelog.gz
  DEPENDS ${packaging}/changelog)
add_custom_target(sorvanta_packaging_files ALL DEPENDS ${compressed})

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS sorvanta sorvanta-analyze sorvanta-phrase-site
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SORVANTA_PHRASE_SITE_DATA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/sorvanta/phrase-site
  FILES_MATCHING PATTERN "*.mp3" PATTERN "phrases.tsv")
install(FILES ${packaging}/${SORVANTA_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${SORVANTA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 64 128 256)
  install(FILES ${packaging}/icons/sorvanta-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sorvanta.png)
endforeach()
install(FILES ${generated}/sorvanta.1.gz ${generated}/sorvanta-analyze.1.gz
  ${generated}/sorvanta-phrase-site.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${generated}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sorvanta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SORVANTA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English listening and dictation practice")
set(CPACK_PACKAGE_DESCRIPTION
  "Sorvanta fetches the day's English phrase with its script and Japanese
translation, shows its waveform and a spectrogram with the pitch and the power
of the voice, and plays it, also slower with the pitch kept. The learner types
what they hear and checks it word by word, records themselves after the model
and compares the two. The user interface is in Japanese. The package also
holds sorvanta-phrase-site, which serves the day's phrase to a class, and
sorvanta-analyze, the analysis of one recording without a window.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries are found by dpkg-shlibdeps; the outside tools and the aligner's model are
# run or read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "nkf, lame, pocketsphinx-en-us")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
