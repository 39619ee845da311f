# The standard options of both programs, run as processes: exit status, standard output and
# standard error. PUGCALC, GUI (empty without the GUI), VERSION and WORKDIR come from CTest.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
set(failures "")

# Runs the command in ARGN and compares with what is expected (a REGEX for stdout).
function(expect)
  cmake_parse_arguments(A "" "RC;OUT;OUT_REGEX;ERR" "COMMAND" ${ARGN})
  foreach(k OUT ERR)  # an expected empty text arrives as a keyword without value
    if(k IN_LIST A_KEYWORDS_MISSING_VALUES)
      set(A_${k} "")
    endif()
  endforeach()
  execute_process(COMMAND ${A_COMMAND} WORKING_DIRECTORY ${WORKDIR} INPUT_FILE ${WORKDIR}/empty
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(problem "")
  if(NOT rc STREQUAL A_RC)
    string(APPEND problem "exit status ${rc}, expected ${A_RC}\n")
  endif()
  if(DEFINED A_OUT AND NOT out STREQUAL A_OUT)
    string(APPEND problem "stdout differs: [${out}] expected [${A_OUT}]\n")
  endif()
  if(DEFINED A_OUT_REGEX AND NOT out MATCHES "${A_OUT_REGEX}")
    string(APPEND problem "stdout [${out}] does not match ${A_OUT_REGEX}\n")
  endif()
  if(DEFINED A_ERR AND NOT err STREQUAL A_ERR)
    string(APPEND problem "stderr differs: [${err}] expected [${A_ERR}]\n")
  endif()
  if(problem)
    string(REPLACE ";" " " shown "${A_COMMAND}")
    set(failures "${failures}${shown}:\n${problem}" PARENT_SCOPE)
  endif()
endfunction()

function(unknown_option program option)
  get_filename_component(name ${program} NAME)
  expect(COMMAND ${program} ${ARGN} RC 2 OUT ""
         ERR "${name}: unrecognized option '${option}'\nTry '${name} --help' for more information.\n")
endfunction()

file(WRITE ${WORKDIR}/empty "")
string(REPLACE "." "\\." version_re "${VERSION}")

foreach(program ${PUGCALC} ${GUI})
  get_filename_component(name ${program} NAME)
  expect(COMMAND ${program} --version RC 0 ERR ""
         OUT_REGEX "^${name} \\(Pugnet Calculator\\) ${version_re}\nCopyright ")
  foreach(help --help -h)
    expect(COMMAND ${program} ${help} RC 0 ERR "" OUT_REGEX "^Usage: ${name} \\[OPTION\\]\\.\\.\\. ")
  endforeach()
  unknown_option(${program} --bogus --bogus)
  unknown_option(${program} -x -x)
  unknown_option(${program} --bogus=1 --bogus=1)
  # The first standard option decides.
  unknown_option(${program} --bogus --bogus --version)
  expect(COMMAND ${program} --version --bogus RC 0 ERR "" OUT_REGEX "^${name} \\(Pugnet")
endforeach()

# pugcalc: options after the script count; after "--" everything is the program's command line.
unknown_option(${PUGCALC} --bogus script.pug --bogus)
expect(COMMAND ${PUGCALC} a b RC 2 OUT ""
       ERR "pugcalc: extra operand 'b'\nTry 'pugcalc --help' for more information.\n")
file(WRITE ${WORKDIR}/messages.pug "messages\n")
expect(COMMAND ${PUGCALC} messages.pug -- --help RC 0 ERR ""
       OUT_REGEX "Cannot open file \\\\\"--help\\\\\"")
expect(COMMAND ${PUGCALC} - RC 0 OUT "" ERR "")

if(GUI)
  # A Qt option's value is no operand; a wrong option is reported before any display is used.
  unknown_option(${GUI} --bogus -platform offscreen --bogus)
  unknown_option(${GUI} --bogus -platform --version --bogus)
  # Qt's own options, with one or two dashes, start the program.
  foreach(platform -platform --platform)
    file(REMOVE_RECURSE ${WORKDIR}/shots)
    expect(COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM PUG_GRAB=${WORKDIR}/shots
                   ${GUI} ${platform} offscreen -reverse RC 0)
    if(NOT EXISTS ${WORKDIR}/shots/frmmain.png)
      string(APPEND failures "${GUI} ${platform} offscreen: no screenshot of the main window\n")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
