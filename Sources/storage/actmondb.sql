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
-- One b-tree ordered by hour: a tick updates one page, a period reads neighbouring pages. A key
-- cannot be NULL there, so a NULL of the log is kept as the empty blob, which equals no text.
CREATE TABLE activity_hours(
    hour TEXT,
    app_name TEXT,
    browser_url TEXT,
    origin INTEGER,
    duration INTEGER,
    row_count INTEGER,
    PRIMARY KEY(hour, app_name, browser_url, origin)
) WITHOUT ROWID;
CREATE TRIGGER activity_hours_insert AFTER INSERT ON applications BEGIN
    INSERT INTO activity_hours(hour, app_name, browser_url, origin, duration, row_count)
        VALUES(coalesce(substr(NEW.date_created, 1, 13), x''), coalesce(NEW.app_name, x''),
               coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), coalesce(NEW.duration, 0), 1)
        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, row_count = row_count + 1;
END;
CREATE TRIGGER activity_hours_delete AFTER DELETE ON applications BEGIN
    UPDATE activity_hours SET duration = duration - coalesce(OLD.duration, 0), row_count = row_count - 1
        WHERE hour = coalesce(substr(OLD.date_created, 1, 13), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'');
    DELETE FROM activity_hours
        WHERE hour = coalesce(substr(OLD.date_created, 1, 13), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') AND row_count <= 0;
END;

-- The same per calendar day ("yyyy-mm-dd"): a period of months reads its whole days here, the
-- hours at both ends from the hourly totals and the partial hours from the log.
CREATE TABLE activity_days(
    day TEXT,
    app_name TEXT,
    browser_url TEXT,
    origin INTEGER,
    duration INTEGER,
    row_count INTEGER,
    PRIMARY KEY(day, app_name, browser_url, origin)
) WITHOUT ROWID;
CREATE TRIGGER activity_days_insert AFTER INSERT ON applications BEGIN
    INSERT INTO activity_days(day, app_name, browser_url, origin, duration, row_count)
        VALUES(coalesce(substr(NEW.date_created, 1, 10), x''), coalesce(NEW.app_name, x''),
               coalesce(NEW.browser_url, x''), coalesce(NEW.origin, x''), coalesce(NEW.duration, 0), 1)
        ON CONFLICT DO UPDATE SET duration = duration + excluded.duration, row_count = row_count + 1;
END;
CREATE TRIGGER activity_days_delete AFTER DELETE ON applications BEGIN
    UPDATE activity_days SET duration = duration - coalesce(OLD.duration, 0), row_count = row_count - 1
        WHERE day = coalesce(substr(OLD.date_created, 1, 10), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'');
    DELETE FROM activity_days
        WHERE day = coalesce(substr(OLD.date_created, 1, 10), x'') AND app_name = coalesce(OLD.app_name, x'')
          AND browser_url = coalesce(OLD.browser_url, x'') AND origin = coalesce(OLD.origin, x'') AND row_count <= 0;
END;

-- While the totals of an older log are being built, the rowids still to count (one row); the
-- triggers then count only the rows outside them, and reports read the log alone.
CREATE TABLE activity_totals_build(next_rowid INTEGER, last_rowid INTEGER);
