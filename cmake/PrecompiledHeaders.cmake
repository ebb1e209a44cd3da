# Shared precompiled headers: the standard library, Qt and GoogleTest headers that most sources
# include are parsed once per build into one header file that every compile of a Qt-using
# target loads, instead of once per unity batch (a second or two of each batch). One header is
# shared by all such targets (REUSE_FROM), for a header of each target's own would cost more to
# make than it saves: the program's libraries and programs share one, the test programs
# (compiled without optimisation, which a precompiled header must match) another.
#
# GCC takes a precompiled header only where the compile's options and macros match its own, and
# warns (-Winvalid-pch) and reads the headers as text otherwise; so the headers are made with
# nothing but the macros every Qt user has (QT_CORE_LIB, QT_NO_DEBUG outside Debug) and the
# include folders of Qt's Core, Gui and Widgets. Targets that do not take Qt's compile usage
# (numeron, the calculation core, most tools) compile as before: a header of the standard
# library alone made their small compiles slower, loading it costing more than the few headers
# they read.
#
# ccache caches compiles that use a precompiled header only with the sloppiness below, which
# such targets' launcher sets when the launcher is ccache.
option(KES_PCH "Share precompiled headers between the Qt-using targets" ON)

# The targets defined in <dir> and the folders below it.
function(kes_pch_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kes_pch_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether <target>'s compiles take Qt6::Core's usage (include folders, macros): Qt6::Core among
# its direct link libraries or, through them, among their interface link libraries. Link-only
# entries ($<LINK_ONLY:...> of static libraries' private links) give no compile usage.
function(kes_pch_uses_qt target out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(queue)
  if(direct)
    list(APPEND queue ${direct})
  endif()
  set(seen)
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Core" OR item MATCHES "^Qt6::(Gui|Widgets|Test|PrintSupport|Network|DBus)$")
      set(found TRUE)
      break()
    endif()
    if(TARGET ${item})
      get_target_property(type ${item} TYPE)
      get_target_property(alias ${item} ALIASED_TARGET)
      if(alias)
        list(APPEND queue ${alias})
      endif()
      get_target_property(iface ${item} INTERFACE_LINK_LIBRARIES)
      if(iface)
        list(APPEND queue ${iface})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# kes_pch_owner(<name> <headers...>): an object library that only makes the precompiled header.
function(kes_pch_owner name)
  set(anchor ${CMAKE_BINARY_DIR}/${name}_anchor.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// The precompiled header's target compiles nothing else.\n")
  endif()
  add_library(${name} OBJECT ${anchor})
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  # Qt6::Core's usage is every Qt user's; Gui's and Widgets' folders only find the headers.
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  target_link_libraries(${name} PRIVATE kes_options)
  target_precompile_headers(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF EXCLUDE_FROM_ALL ON)
endfunction()

function(kes_pch_launcher target)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(GET CMAKE_CXX_COMPILER_LAUNCHER 0 first)
    get_filename_component(first ${first} NAME)
    if(first STREQUAL "ccache")
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
  endif()
endfunction()

# Called at the end of the top folder, once every target exists.
function(kes_share_precompiled_headers)
  if(NOT KES_PCH OR KES_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(std_headers <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set>
    <sstream> <stdexcept> <string> <string_view> <system_error> <utility> <vector>)
  set(qt_headers <QByteArray> <QColor> <QCoreApplication> <QDir> <QFile> <QFont> <QImage>
    <QPainter> <QString> <QStringList> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QVBoxLayout> <QWidget>)

  kes_pch_owner(kes_pch ${std_headers} ${qt_headers})
  kes_pch_launcher(kes_pch)
  set(test_pch)
  if(KES_BUILD_TESTS)
    find_package(GTest REQUIRED)
    kes_pch_owner(kes_test_pch ${std_headers} <gtest/gtest.h> ${qt_headers})
    target_include_directories(kes_test_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_options(kes_test_pch PRIVATE
      $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS> ${KES_TEST_COMPILE_OPTIONS})
    kes_pch_launcher(kes_test_pch)
    set(test_pch kes_test_pch)
  endif()

  # The options every target takes from the top folder (the sanitizers), the headers' too.
  get_property(common_options DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY COMPILE_OPTIONS)
  kes_pch_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(target STREQUAL "kes_pch" OR target STREQUAL "kes_test_pch")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # Options of the target's own change what a compile may load; only the test programs'
    # (KES_TEST_COMPILE_OPTIONS) have a header of their own.
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options)
      list(REMOVE_ITEM options ${common_options})
    endif()
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    if(visibility)
      continue()
    endif()
    # A target that asks to go without (its compile usage differs from the headers' own).
    get_target_property(without ${target} KES_NO_PCH)
    if(without)
      continue()
    endif()
    set(owner kes_pch)
    if(options)
      if(options STREQUAL "${KES_TEST_COMPILE_OPTIONS}" AND test_pch)
        set(owner ${test_pch})
      else()
        continue()
      endif()
    endif()
    kes_pch_uses_qt(${target} uses_qt)
    if(NOT uses_qt)
      continue()
    endif()
    # The headers are C++ only, and a target compiling C too (the deliverables' version
    # marker; their own sources are a main each) would need a C header as well.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.c$")
    if(sources)
      continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${owner})
    kes_pch_launcher(${target})
  endforeach()
endfunction()
