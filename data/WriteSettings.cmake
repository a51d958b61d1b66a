# Writes the settings file that holds the table password from the first line of a password file:
#   cmake -DPASSWORD_FILE=password.txt -DSETTINGS_FILE=Wertal.ini -P WriteSettings.cmake
file(READ ${PASSWORD_FILE} content)
string(REGEX MATCH "^[^\r\n]*" password "${content}")
# Quoted, so that commas, semicolons and edge spaces stay in the value.
string(REPLACE "\\" "\\\\" password "${password}")
string(REPLACE "\"" "\\\"" password "${password}")
file(WRITE ${SETTINGS_FILE} "[General]\nTablePassword=\"${password}\"\n")
