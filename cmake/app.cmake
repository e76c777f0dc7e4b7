# The driver (headless play, dumps) as a library, so tests can drive the game the same way.
file(GLOB TESSEL_DRIVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/driver/*.cpp)
add_library(tessel_driver STATIC ${TESSEL_DRIVER_SOURCES})
target_link_libraries(tessel_driver PUBLIC tessel_core)
target_compile_options(tessel_driver PRIVATE ${TESSEL_WARNINGS})

add_executable(tessel ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(tessel PRIVATE tessel_driver)
