# The About box, included by this directory's CMakeLists.txt.
add_library(wertal_about STATIC ${CMAKE_CURRENT_LIST_DIR}/FAboutBox.cpp)
target_include_directories(wertal_about PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(wertal_about PUBLIC wertal_widgets Qt6::Widgets)
