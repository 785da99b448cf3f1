Game {
    walkSpeed [48.0]
    turnSpeed [1.8]
    pondLevel [3.3]
    maxHealth [100]
    hitDamage [10]
    clipSize [12]
    firstReserve [48]
    reloadTime [1.2]
    stepInterval [0.42]
    flashTime [0.35]
    deadTime [3.0]
    wonTime [4.0]
    hudFont [-1]
    bigFont [-1]
    crosshair [-1]
    hurtImage [-1]
    panel [-1]
    level [none]
    objective [none]
    health [100]
    ammo [12]
    reserve [48]
    reloading [0.0]
    guardsLeft [0]
    headShot [-1]
    kills [0]
    levelKills [0]
    flash [0.0]
    stepping [0.0]
    waited [0.0]
    gateReached [false]
    escapeReleased [false]
    triggerReleased [false]
    smokeLit [false]
    tracing [false]
    traceFrames [0]

    INIT [() {
        hudFont = AddFont(20, 0, 700, 1, false, "DejaVu Sans");
        bigFont = AddFont(44, 0, 700, 1, false, "DejaVu Sans");
        crosshair = AddImage("crosshair.png");
        hurtImage = AddImage("hurt.png");
        panel = AddImage("hud_panel.png");
        tracing = ReadFromFile("debug.ini", "TRACE") = "TRUE";
        if (tracing) {
            FileWrite("trace.txt", "0 start", false);
        }
        NewOrder("IDLE");
    }]

    IDLE [() {
    }]

    NewGame [() {
        health = toInt(maxHealth);
        ammo = toInt(clipSize);
        reserve = toInt(firstReserve);
        kills = 0;
        LoadWorldFile("level1.orv");
        EnterLevel("level1.orv");
        StartGame();
    }]

    EnterLevel [(name) {
        level = name;
        guardsLeft = 0;
        headShot = -1;
        levelKills = 0;
        gateReached = false;
        reloading = 0.0;
        flash = 0.0;
        escapeReleased = false;
        triggerReleased = false;
        if (level = "level1.orv") {
            smokeLit = false;
            objective = "Objective: reach the gate beyond the stone wall";
        } else {
            smokeLit = true;
            objective = "Objective: clear the courtyard of guards";
        }
        ShowMouse(false);
        LoopSound(GetSoundNum("wind"));
        Trace("level " # level);
        NewOrder("PLAY");
    }]

    GuardUp [() {
        guardsLeft = guardsLeft + 1;
    }]

    GuardDown [() {
        guardsLeft = guardsLeft - 1;
        kills = kills + 1;
        levelKills = levelKills + 1;
        Trace("guard down " # guardsLeft);
    }]

    HeadShot [(guard) {
        headShot = guard;
    }]

    TakeHeadShot [(guard) {
        if (headShot = guard) {
            headShot = -1;
            return true;
        }
        return false;
    }]

    ReachGate [() {
        gateReached = true;
    }]

    Trace [(text) {
        if (tracing) {
            FileWrite("trace.txt", Timer # " " # text, true);
        }
    }]

    TraceState [() {
        traceFrames = traceFrames + 1;
        if (tracing and (traceFrames % 10 = 0)) {
            Trace("state health " # health # " ammo " # ammo # " reserve " # reserve # " kills " # kills
                  # " x " # playerX # " z " # playerZ # " yaw " # playerYaw);
        }
    }]

    PLAY [() {
        FillDIKeyBuffer();
        GetMouseData();
        if (escapePressed()) {
            Pause();
            return;
        }
        if (gateReached and (level = "level1.orv")) {
            NewWorld("level2.orv");
            EnterLevel("level2.orv");
            return;
        }
        if (not smokeLit) {
            ParticleEffect("smoke", 892.0, TerrainHeight(892.0, 486.0) + 6.0, 486.0);
            smokeLit = true;
        }
        WaterHeight(pondLevel);
        takeHits();
        if (health <= 0) {
            Die();
            return;
        }
        steer();
        shoot();
        DrawHud();
        TraceState();
        if ((level = "level2.orv") and (guardsLeft = 0) and (levelKills > 0)) {
            waited = 0.0;
            Trace("won");
            NewOrder("WON");
        }
    }]

    escapePressed [() {
        down = ESCAPEKeyDown();
        pressed = down and escapeReleased;
        escapeReleased = not down;
        return pressed;
    }]

    Pause [() {
        Trace("pause");
        escapeReleased = false;
        ShowMouse(true);
        gotoMenu = true;
        MENU.Pause();
    }]

    Resume [() {
        Trace("resume");
        escapeReleased = false;
        triggerReleased = false;
        ShowMouse(false);
        StartGame();
    }]

    takeHits [() {
        if (playerHit) {
            health = health - hitDamage;
            flash = toFloat(flashTime);
            Trace("hit " # toInt(health));
        }
        if (flash > 0.0) {
            flash = flash - averageTick;
        }
    }]

    steer [() {
        PlayerMouseView();
        if (TurnLeftKeyDown()) {
            SetPlayerRotation(0, (playerYaw - turnSpeed * averageTick) * 57.29578, 0);
        }
        if (TurnRightKeyDown()) {
            SetPlayerRotation(0, (playerYaw + turnSpeed * averageTick) * 57.29578, 0);
        }
        walking = false;
        if (MStraightKeyDown()) {
            PlayerWalk(walkSpeed);
            walking = true;
        }
        if (MBackKeyDown()) {
            PlayerWalk(-walkSpeed);
            walking = true;
        }
        if (MLeftKeyDown()) {
            PlayerStrafe(-walkSpeed);
            walking = true;
        }
        if (MRightKeyDown()) {
            PlayerStrafe(walkSpeed);
            walking = true;
        }
        if (JUMPKeyDown()) {
            Jump = true;
        }
        setCrouch = CROUCHKeyDown();
        footsteps(walking);
    }]

    footsteps [(walking) {
        if (not walking) {
            stepping = 0.0;
            return;
        }
        stepping = stepping - averageTick;
        if (stepping <= 0.0) {
            PlaySound("footstep");
            stepping = toFloat(stepInterval);
        }
    }]

    shoot [() {
        if (reloading > 0.0) {
            reloading = reloading - averageTick;
            if (reloading <= 0.0) {
                refill();
            }
            return;
        }
        if (ACTIONKeyDown() and (ammo < clipSize) and (reserve > 0)) {
            reloading = toFloat(reloadTime);
            return;
        }
        trigger = (WhichMouseButton() = 0) or FireKeyDown();
        if (not trigger) {
            triggerReleased = true;
        }
        if (not (trigger and triggerReleased and canFire)) {
            return;
        }
        if (ammo = 0) {
            if (reserve > 0) {
                reloading = toFloat(reloadTime);
            }
            return;
        }
        FireBullet(0);
        PlaySound("gunshot");
        ammo = ammo - 1;
        Trace("fired " # toInt(ammo));
        if ((ammo = 0) and (reserve > 0)) {
            reloading = toFloat(reloadTime);
        }
    }]

    refill [() {
        wanted = clipSize - ammo;
        if (wanted > reserve) {
            wanted = reserve;
        }
        ammo = ammo + wanted;
        reserve = reserve - wanted;
        reloading = 0.0;
    }]

    DrawHud [() {
        centreX = screenWidth / 2;
        centreY = screenHeight / 2;
        if (flash > 0.0) {
            DrawImage(hurtImage, screenHeight, screenWidth, centreX, centreY, 0.0, 1.0, true);
        }
        DrawImage(crosshair, 32, 32, centreX, centreY, 0.0, 1.0, true);
        DrawImage(panel, 64, 256, 140, screenHeight - 44, 0.0, 1.0, true);
        red = 235;
        green = 235;
        if (health <= 30) {
            green = 70;
        }
        DrawText(hudFont, "HEALTH " # toInt(health), 24, screenHeight - 72, red, green, green, 255);
        if (reloading > 0.0) {
            DrawText(hudFont, "RELOADING", 24, screenHeight - 44, 255, 200, 90, 255);
        } else {
            DrawText(hudFont, "AMMO " # toInt(ammo) # " / " # toInt(reserve), 24, screenHeight - 44, 235, 235, 235, 255);
        }
        DrawText(hudFont, objective, 10, 32, 255, 240, 200, 255);
    }]

    Die [() {
        Trace("dead");
        waited = 0.0;
        NewOrder("DEAD");
    }]

    DEAD [() {
        waited = waited + averageTick;
        DrawImage(hurtImage, screenHeight, screenWidth, screenWidth / 2, screenHeight / 2, 0.0, 1.0, true);
        DrawText(bigFont, "YOU DIED  ", screenWidth / 2 - 110, screenHeight / 2 - 40, 255, 230, 230, 255);
        if (waited > deadTime) {
            health = toInt(maxHealth);
            ammo = toInt(clipSize);
            reserve = toInt(firstReserve);
            kills = kills - levelKills;
            if (level = "level1.orv") {
                NewWorld("level1.orv");
            } else {
                NewWorld("level2.orv");
            }
            EnterLevel(level);
        }
    }]

    WON [() {
        waited = waited + averageTick;
        DrawText(bigFont, "MISSION COMPLETE  ", screenWidth / 2 - 200, screenHeight / 2 - 40, 255, 240, 160, 255);
        DrawText(hudFont, "Guards down: " # toInt(kills), screenWidth / 2 - 70, screenHeight / 2 + 20, 235, 235, 235, 255);
        if (waited > wonTime) {
            ShowMouse(true);
            gotoMenu = true;
            MENU.ShowMain();
            NewOrder("IDLE");
        }
    }]
}
