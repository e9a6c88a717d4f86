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

-- Seconds per hour (the first 13 characters of date_created, "yyyy-mm-dd hh"), item and origin,
-- kept by the triggers below so that reports over many days read a few rows per hour instead of
-- every tick. A row exists exactly while the log has rows with its key; row_count counts them.
-- Keys are compared with IS because the log's columns may hold NULL.
CREATE TABLE activity_hours(
    hour TEXT,
    app_name TEXT,
    browser_url TEXT,
    origin INTEGER,
    duration INTEGER,
    row_count INTEGER
);
CREATE INDEX activity_hours_key ON activity_hours(hour, app_name, browser_url, origin);
CREATE TRIGGER activity_hours_insert AFTER INSERT ON applications BEGIN
    UPDATE activity_hours SET duration = duration + coalesce(NEW.duration, 0), row_count = row_count + 1
        WHERE hour IS substr(NEW.date_created, 1, 13) AND app_name IS NEW.app_name
          AND browser_url IS NEW.browser_url AND origin IS NEW.origin;
    INSERT INTO activity_hours(hour, app_name, browser_url, origin, duration, row_count)
        SELECT substr(NEW.date_created, 1, 13), NEW.app_name, NEW.browser_url, NEW.origin,
               coalesce(NEW.duration, 0), 1
        WHERE changes() = 0;
END;
CREATE TRIGGER activity_hours_delete AFTER DELETE ON applications BEGIN
    UPDATE activity_hours SET duration = duration - coalesce(OLD.duration, 0), row_count = row_count - 1
        WHERE hour IS substr(OLD.date_created, 1, 13) AND app_name IS OLD.app_name
          AND browser_url IS OLD.browser_url AND origin IS OLD.origin;
    DELETE FROM activity_hours
        WHERE hour IS substr(OLD.date_created, 1, 13) AND app_name IS OLD.app_name
          AND browser_url IS OLD.browser_url AND origin IS OLD.origin AND row_count <= 0;
END;
