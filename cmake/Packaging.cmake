# Installing and packaging: both programs, the desktop entry and icon (Linux), the
# example files; CPack makes a Debian package on Linux (cpack -G DEB) and an NSIS
# installer or a ZIP archive on Windows (cpack -G NSIS / -G ZIP, after windeployqt has
# put Qt's libraries beside the programs; see the README).
include(GNUInstallDirs)

install(TARGETS rockpile rockpile-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME rockpile)
set(CPACK_PACKAGE_VENDOR "嵌岩桩计算开发组")
set(CPACK_PACKAGE_CONTACT "嵌岩桩计算开发组 <dev@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rock-socketed pile calculator (嵌岩桩承载力计算)")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "rockpile")
# The Start-menu entry of the Windows installer (bin/rockpile.exe).
set(CPACK_PACKAGE_EXECUTABLES "rockpile;${ROCKPILE_PROGRAM_NAME}")

if(WIN32)
  install(FILES examples/pile.json examples/schedule.csv examples/schedule_solve.csv DESTINATION examples)
  # Qt's libraries and plugins beside the programs, when windeployqt is found next to
  # the Qt in use (the Qt of the build, MSVC or MinGW).
  get_filename_component(qt_bin "${Qt6_DIR}/../../../bin" ABSOLUTE)
  find_program(ROCKPILE_WINDEPLOYQT windeployqt HINTS "${qt_bin}")
  if(ROCKPILE_WINDEPLOYQT)
    install(CODE "execute_process(COMMAND \"${ROCKPILE_WINDEPLOYQT}\" --no-translations --no-compiler-runtime
                    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/rockpile.exe\"
                    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/rockpile-batch.exe\")")
  endif()
  set(CPACK_GENERATOR "NSIS;ZIP")
  set(CPACK_NSIS_DISPLAY_NAME "${ROCKPILE_PROGRAM_NAME}")
  set(CPACK_NSIS_PACKAGE_NAME "${ROCKPILE_PROGRAM_NAME} ${PROJECT_VERSION}")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\rockpile.exe")
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_MODIFY_PATH OFF)
else()
  install(FILES examples/pile.json examples/schedule.csv examples/schedule_solve.csv
          DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  # The desktop entry takes the program's name from the one place it is written.
  configure_file(packaging/rockpile.desktop.in ${PROJECT_BINARY_DIR}/generated/rockpile.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/generated/rockpile.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/rockpile.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES packaging/rockpile.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The Qt libraries the programs link, found by dpkg-shlibdeps (dpkg-dev); the report
  # font is no library, so it is named: WenQuanYi Zen Hei, or Noto CJK (both in the
  # report font's list). The font is not shipped in the package: it is GPL-2 with a font
  # embedding exception, and Debian has it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei | fonts-noto-cjk")
  # The package's long description (the summary above is its first line).
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Computes the characteristic vertical bearing capacity Ra of a rock-socketed
pile by clauses 10.2.4 and 10.2.5 of the Guangdong standard DBJ 15-31-2016,
with text and table reports (GBK), a calculation book (PDF), a design search
(rockpile) and a batch calculator for pile schedules (rockpile-batch).")
endif()

include(CPack)
