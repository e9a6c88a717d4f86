-- Template of the settings database, copied into the data folder on the first run.
CREATE TABLE settings(name TEXT, value TEXT);
CREATE TABLE reminders(text TEXT, reminder_type TEXT);
CREATE TABLE applications_list(name TEXT, caption TEXT, active INTEGER);
CREATE TABLE websites_list(name TEXT, caption TEXT, active INTEGER);
