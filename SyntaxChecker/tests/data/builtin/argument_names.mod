MODULE ArgumentNames
  VAR num counter;
  PERS num stored := 4;
  CONST num fixed := 2;
  VAR num list{3};
  VAR string direct;
  VAR string passedOn;
  VAR string persName;
  VAR string constName;
  VAR num refused;

  PROC main()
    direct := getargname(counter);
    passedOn := outer(counter);
    persName := getargname(stored);
    constName := getargname(fixed);
    direct := getargname(list{2});
    direct := getargname(counter + 1);
  ERROR
    refused := refused + ERRNO;
    TRYNEXT;
  ENDPROC

  FUNC string outer(VAR num value)
    RETURN getargname(value);
  ENDFUNC
ENDMODULE
