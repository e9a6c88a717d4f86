-- Template of the activity log database, copied into the data folder on the first run.
CREATE TABLE applications(
    date_created TEXT,
    app_name TEXT,
    browser_url TEXT,
    app_type TEXT,
    duration INTEGER,
    origin INTEGER
);
-- Totals and pruning select by period.
CREATE INDEX applications_date ON applications(date_created);

-- Copies of the settings database's lists, for the totals and the pruning.
CREATE TABLE applications_list(name TEXT, caption TEXT, active INTEGER);
CREATE TABLE websites_list(name TEXT, caption TEXT, active INTEGER);
