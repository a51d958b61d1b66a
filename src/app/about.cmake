# The About box, included by this directory's CMakeLists.txt.
add_library(wertal_about STATIC ${CMAKE_CURRENT_LIST_DIR}/FAboutBox.cpp)
wertal_include_root(wertal_about)
target_link_libraries(wertal_about PUBLIC wertal_widgets Qt6::Widgets)
