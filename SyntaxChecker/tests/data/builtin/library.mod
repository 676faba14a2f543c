MODULE Library
  VAR num mean;
  VAR num degrees;
  VAR num radians;
  VAR num root;
  VAR num caught;
  VAR num recovered;
  VAR num itested;
  VAR num named;
  VAR num count;
  VAR num hitsSeen;
  PERS num hits := 0;
  VAR pos where := [1, 2.5, -3];
  VAR num pair{2} := [7, 8];
  VAR string whereText;
  VAR string pairText;
  VAR seminum sv;
  VAR num read;
  VAR string readText;
  VAR num hitsRead;

  PROC main()
    mean := testfunc(3, 5);
    degrees := rlbsine(90);
    radians := rlbsine(90\radians);
    root := rlbsqrt(-1);
    itested := itest();
    named := getvaradr("SCRWVAR");
    count := 1;
    rlbincr count;
    rlbincpers hits;
    rlbincpers hits;
    hitsSeen := hits;
    report_error 101;
    whereText := writetostr(where);
    pairText := writetostr(pair);
    IF readfromstr("[4, 5, 6]", where) read := read + 1;
    IF NOT readfromstr("[4,", where) read := read + 2;
    IF NOT readfromstr("1001", sv) read := read + 4;
    IF readfromstr("1000", sv) read := read + 8;
    IF readfromstr("7", hits) read := read + 16;
    hitsRead := hits;
    readText := writetostr(where);
    named := getvaradr("ABCDEFGHIJKLMNOPQ");
  ERROR
    IF caught = 0 THEN
      caught := ERRNO;
    ELSE
      recovered := ERRNO;
    ENDIF
    TRYNEXT;
  ENDPROC
ENDMODULE
