# The Debian package of a salon workstation (scripts/package): the program, the backup
# application, the tool and script that create and serve the salon's database, the menu
# entries with their icon and the supplied database's schema. It depends on the run-time
# packages only: the libraries the programs link (found by dpkg-shlibdeps) and what they
# load or run by name.
include(GNUInstallDirs)

install(TARGETS salon salon-backup salon-newdb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/local-server DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME salon-local-server)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/salon.desktop ${CMAKE_SOURCE_DIR}/packaging/salon-backup.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/salon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
# Every script of the supplied database (tables, indexes, first rows), as the programs carry
# them built in.
file(GLOB _salon_db_sql CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/db/*.sql)
install(FILES ${_salon_db_sql} DESTINATION ${CMAKE_INSTALL_DATADIR}/salon/db)

# Packaging needs only the programs above, which scripts/package builds; the tests and
# benchmarks stay out of it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME salon)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Salão de Beleza")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestão de salão de beleza: clientes, comandas, caixa, estoque, agenda")
set(CPACK_PACKAGE_DESCRIPTION
    "O programa de gestão do salão e o aplicativo de backup e restauração do banco de dados.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Salão de Beleza <salao@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded or run by name, so dpkg-shlibdeps cannot see them: Qt's Firebird driver, gbak and
# the server's tools that the backup application and salon-local-server run (with ss and
# sysctl), and Qt's Portuguese translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-ibase, firebird3.0-utils, iproute2, procps, qt6-translations-l10n")
# Its removal takes away what salon-local-server wrote outside the package's files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The one machine that serves the database installs the server too.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server, speedcrunch")
include(CPack)
